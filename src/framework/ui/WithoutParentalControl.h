#pragma once
#include "framework/ui/IParentalControl.h"

namespace framework {

// A gate that asks nothing: every transition runs at once.
class WithoutParentalControl : public IParentalControl {
public:
    [[nodiscard]] platform::Event<bool>& OnParentalControlResult() override { return onResult_; }
    [[nodiscard]] std::string Question() override { return {}; }
    void ControlTransition(Transition transition, ParentalControlShowMode /*showMode*/) override {
        if (transition) transition();
    }

private:
    platform::Event<bool> onResult_;
};

}  // namespace framework
