/*
 * Draws a sequence of distinct digits, words it as a question and compares the numbers tapped with
 * it. Taps collect in the user sequence until it is as long as the original, and only then is a
 * result reported. After a pass both sequences are kept, which is what IsPassed reads; after a
 * fail both start afresh.
 */
#include "framework/ui/NumericParentalControl.h"

#include <fmt/format.h>

#include "framework/ILocalizationController.h"
#include "framework/ListExtensions.h"
#include "platform/Container.h"
#include "platform/Random.h"

namespace framework {

void NumericParentalControl::Inject(platform::Container& container) {
    AbstractParentalControl::Inject(container);
    _localizationController = container.TryResolve<ILocalizationController>();
    random_ = container.TryResolve<platform::Random>();
}

std::vector<int> NumericParentalControl::NewSequence() {
    if (!random_) {
        ownRandom_ = std::make_unique<platform::Random>();
        random_ = ownRandom_.get();
    }
    std::vector<int> digits{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::vector<int> sequence;
    // Each drawn digit is taken out of the pool, so none comes up twice.
    for (int i = 0; i < kSequenceLength; ++i)
        if (auto digit = ListExtensions::RemoveRandomItem(digits, *random_)) sequence.push_back(*digit);
    return sequence;
}

void NumericParentalControl::PrepareToControl() {
    _originalSequence = NewSequence();
    _userSequence.clear();
}

std::string NumericParentalControl::Question() {
    if (_originalSequence.empty()) PrepareToControl();
    std::vector<std::string> words;
    for (int digit : _originalSequence) {
        // Digit 7 gives the key "Popup.ParentalControl.7"; without a localization controller the
        // plain digit stands in for the word.
        const std::string key = fmt::format(fmt::runtime(kDigitKey), digit);
        words.push_back(_localizationController ? _localizationController->GetText(key) : std::to_string(digit));
    }
    return fmt::format("{}", fmt::join(words, ", "));
}

bool NumericParentalControl::IsPassed() const {
    // Before the first question both sequences are empty and therefore equal, so the emptiness
    // check keeps that from counting as a pass.
    return !_originalSequence.empty() && _userSequence == _originalSequence;
}

void NumericParentalControl::PickNumber(int number) {
    // Taps after a pass change nothing until the next question.
    if (IsPassed()) return;
    if (_originalSequence.empty()) PrepareToControl();
    _userSequence.push_back(number);
    if (_userSequence.size() < _originalSequence.size()) return;
    if (_userSequence == _originalSequence) {
        Result(true);
        return;
    }
    // Both sequences are renewed before the fail is reported, so a listener that asks for the
    // question gets the new one.
    _originalSequence = NewSequence();
    _userSequence.clear();
    Result(false);
}

}  // namespace framework
