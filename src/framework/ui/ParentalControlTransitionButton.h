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
class PopupManager;

// The gate popup's unlock button: locked until the adult passes; a tap closes the gate's own popup and then
// runs the transition that waited for the gate.
class ParentalControlTransitionButton : public AbstractButton {
public:
    void Inject(platform::Container& container) override;

    // Template data.
    void AddUnlockedObject(platform::GameObject& object);
    void AddLockedObject(platform::GameObject& object);

    [[nodiscard]] bool IsUnlocked() const { return unlocked_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void ButtonAction() override;

private:
    void SetUnlocked(bool unlocked);

    NumericParentalControl* _parentalControl = nullptr;
    PopupManager* _popupManager = nullptr;
    std::vector<platform::Handle<platform::GameObject>> _unlockedObjects;
    std::vector<platform::Handle<platform::GameObject>> _lockedObjects;
    platform::Subscription result_;
    bool unlocked_ = false;
};

}  // namespace framework
