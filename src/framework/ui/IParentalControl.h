#pragma once
#include <functional>
#include <string>

#include "framework/ui/ParentalControlShowMode.h"
#include "platform/Event.h"

namespace framework {

// The one way to an outbound transition (store pages, web links, the feedback mail, rating). Depending on
// the gate, the transition runs at once or only after an adult has answered a question.
class IParentalControl {
public:
    using Transition = std::function<void()>;

    virtual ~IParentalControl() = default;

    // True when the adult passed, false after a wrong answer.
    [[nodiscard]] virtual platform::Event<bool>& OnParentalControlResult() = 0;
    // The question for the adult.
    [[nodiscard]] virtual std::string Question() = 0;
    // An empty transition is ignored.
    virtual void ControlTransition(Transition transition, ParentalControlShowMode showMode) = 0;
};

}  // namespace framework
