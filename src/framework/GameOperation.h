#pragma once
#include "platform/Component.h"
#include "platform/Event.h"

namespace framework {

// One start-up step. Execute starts it; the step calls InvokeEvent exactly once when its work is over,
// whether it succeeded or not (possibly inside Execute itself).
class GameOperation : public platform::Component {
public:
    platform::Event<> OnComplete;

    virtual void Execute() {}
    void InvokeEvent() { OnComplete.Raise(); }
};

}  // namespace framework
