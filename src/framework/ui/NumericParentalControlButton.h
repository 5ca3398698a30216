#pragma once
#include <vector>

#include "framework/ui/AbstractButton.h"
#include "platform/Event.h"
#include "platform/Handle.h"

namespace platform {
class GameObject;
}

namespace framework {

class NumericParentalControl;

// One digit of the gate popup: a tap locks it and shows it picked; a wrong answer unlocks every digit, a
// right one keeps them all locked.
class NumericParentalControlButton : public AbstractButton {
public:
    void Inject(platform::Container& container) override;

    // Template data.
    int _number = 0;
    void AddUnpickedObject(platform::GameObject& object);
    void AddPickedObject(platform::GameObject& object);

    [[nodiscard]] bool IsPicked() const { return picked_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void ButtonAction() override;

private:
    void ShowPicked(bool picked);

    NumericParentalControl* _parentalControl = nullptr;
    std::vector<platform::Handle<platform::GameObject>> _unpickedObjects;
    std::vector<platform::Handle<platform::GameObject>> _pickedObjects;
    platform::Subscription result_;
    bool picked_ = false;
};

}  // namespace framework
