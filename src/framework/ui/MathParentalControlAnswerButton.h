#pragma once
#include "platform/Component.h"
#include "platform/Event.h"

namespace framework {

class MathParentalControl;

// One answer of the sum gate, clicked through the interface item on its object.
class MathParentalControlAnswerButton : public platform::Component {
public:
    void Inject(platform::Container& container) override;
    int _answer = 0;
    void Click();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    MathParentalControl* _parentalControl = nullptr;
    platform::Subscription click_;
};

}  // namespace framework
