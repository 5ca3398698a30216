#pragma once
// The bound gate: three distinct digits named as words ("seven, two, five"), tapped in that order.

#include <memory>
#include <vector>

#include "framework/ui/AbstractParentalControl.h"

namespace platform {
class Random;
}

namespace framework {

class ILocalizationController;

class NumericParentalControl : public AbstractParentalControl {
public:
    static constexpr int kSequenceLength = 3;
    static constexpr const char* kDigitKey = "Popup.ParentalControl.{0}";

    void Inject(platform::Container& container);

    // The number words of the three digits, in the order to tap, joined as "{0}, {1}, {2}". A question
    // asked before any was prepared gets one prepared first.
    [[nodiscard]] std::string Question() override;
    // One tap. Nothing is told before the third; then a pass, or a new question and a fail.
    void PickNumber(int number);
    [[nodiscard]] bool IsPassed() const override;

    [[nodiscard]] const std::vector<int>& OriginalSequence() const { return _originalSequence; }
    [[nodiscard]] const std::vector<int>& UserSequence() const { return _userSequence; }

protected:
    void PrepareToControl() override;

private:
    [[nodiscard]] std::vector<int> NewSequence();

    ILocalizationController* _localizationController = nullptr;
    platform::Random* random_ = nullptr;
    std::unique_ptr<platform::Random> ownRandom_;
    std::vector<int> _originalSequence;
    std::vector<int> _userSequence;
};

}  // namespace framework
