#pragma once
// The sum gate: a one-digit sum to answer ("3 + 4").

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui/AbstractParentalControl.h"

namespace platform {
class Random;
}

namespace framework {

struct MathQuestion {
    std::string Question;
    int Answer = 0;
};

class MathParentalControl : public AbstractParentalControl {
public:
    MathParentalControl();
    void Inject(platform::Container& container);

    [[nodiscard]] std::string Question() override;
    // A right answer passes; a wrong one turns to another of the questions.
    void PickNumber(int number);
    [[nodiscard]] bool IsPassed() const override { return passed_; }

    [[nodiscard]] const std::vector<MathQuestion>& Questions() const { return _questions; }
    [[nodiscard]] const MathQuestion* CurrentQuestion() const { return _currentQuestion ? &_questions[*_currentQuestion] : nullptr; }

protected:
    void PrepareToControl() override;

private:
    platform::Random& GetRandom();

    std::vector<MathQuestion> _questions;
    std::optional<std::size_t> _currentQuestion;
    bool passed_ = false;
    platform::Random* random_ = nullptr;
    std::unique_ptr<platform::Random> ownRandom_;
};

}  // namespace framework
