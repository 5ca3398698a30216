/*
 * Asks one sum from a fixed list and judges the number picked for it. PrepareToControl draws a
 * question at random and clears the pass, while PickNumber reports through Result. The current
 * question is kept as an index into the list, and Question and PickNumber draw one themselves if
 * there is none yet.
 */
#include "framework/ui/MathParentalControl.h"

#include "framework/ListExtensions.h"
#include "platform/Container.h"
#include "platform/Random.h"

namespace framework {

MathParentalControl::MathParentalControl()
    : _questions{{"2 + 3", 5}, {"4 + 3", 7}, {"1 + 7", 8}, {"5 + 4", 9}} {}

void MathParentalControl::Inject(platform::Container& container) {
    AbstractParentalControl::Inject(container);
    random_ = container.TryResolve<platform::Random>();
}

platform::Random& MathParentalControl::GetRandom() {
    // Without a generator from the container, one is made on first use and kept for later draws.
    if (!random_) {
        ownRandom_ = std::make_unique<platform::Random>();
        random_ = ownRandom_.get();
    }
    return *random_;
}

void MathParentalControl::PrepareToControl() {
    passed_ = false;
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < _questions.size(); ++i) indices.push_back(i);
    _currentQuestion = ListExtensions::GetRandomItem(indices, GetRandom());
}

std::string MathParentalControl::Question() {
    if (!_currentQuestion) PrepareToControl();
    return _currentQuestion ? _questions[*_currentQuestion].Question : std::string();
}

void MathParentalControl::PickNumber(int number) {
    if (!_currentQuestion) PrepareToControl();
    if (!_currentQuestion) return;
    if (number == _questions[*_currentQuestion].Answer) {
        passed_ = true;
        Result(true);
        return;
    }
    // Never the same question twice in a row.
    std::vector<std::size_t> others;
    // After a wrong answer to question 1 of the four, the draw is among indices 0, 2 and 3.
    for (std::size_t i = 0; i < _questions.size(); ++i)
        if (i != *_currentQuestion) others.push_back(i);
    // The next question is in place before Result(false), so a listener that asks for the question
    // then gets the new one.
    if (auto next = ListExtensions::GetRandomItem(others, GetRandom())) _currentQuestion = *next;
    passed_ = false;
    Result(false);
}

}  // namespace framework
