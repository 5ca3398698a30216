/*
 * Runs the gate popup's unlock button. The gate's result, received while the button is enabled,
 * sets the locked or unlocked state, and SetUnlocked keeps the flag, the collider and both object
 * lists in step. A tap after a pass locks the button, closes the popup and starts the waiting
 * transition, in that order.
 */
#include "framework/ui/ParentalControlTransitionButton.h"

#include "framework/ui/NumericParentalControl.h"
#include "framework/ui/PopupManager.h"
#include "platform/Container.h"
#include "platform/GameObject.h"

namespace framework {

void ParentalControlTransitionButton::Inject(platform::Container& container) {
    AbstractButton::Inject(container);
    _parentalControl = container.TryResolve<NumericParentalControl>();
    _popupManager = container.TryResolve<PopupManager>();
}

void ParentalControlTransitionButton::AddUnlockedObject(platform::GameObject& object) { _unlockedObjects.push_back(object.GetHandle()); }
void ParentalControlTransitionButton::AddLockedObject(platform::GameObject& object) { _lockedObjects.push_back(object.GetHandle()); }

void ParentalControlTransitionButton::Awake() {
    AbstractButton::Awake();
    SetUnlocked(false);
}

void ParentalControlTransitionButton::OnEnable() {
    AbstractButton::OnEnable();
    // Follows each result both ways, so a fail locks the button again.
    if (_parentalControl)
        result_ = _parentalControl->OnParentalControlResult().Subscribe([this](bool passed) { SetUnlocked(passed); });
}

void ParentalControlTransitionButton::OnDisable() {
    result_.Reset();
    AbstractButton::OnDisable();
}

void ParentalControlTransitionButton::OnDestroy() {
    // A gate closed without a pass leaves nothing waiting that a later pass could run.
    if (_parentalControl && !_parentalControl->IsPassed()) _parentalControl->DropTransition();
}

void ParentalControlTransitionButton::ButtonAction() {
    // The gate is asked again instead of relying on the unlocked flag: preparing a new question
    // ends the pass without reporting a result, so the flag can still be set from before.
    if (!_parentalControl || !_parentalControl->IsPassed()) return;
    // Locked before the popup closes, so that a further tap during the closing does not run this a
    // second time.
    SetUnlocked(false);
    if (_popupManager) _popupManager->ClosePopupById(PopupId::PopupParentControlAge);
    (void)_parentalControl->RunTransition();
}

void ParentalControlTransitionButton::SetUnlocked(bool unlocked) {
    unlocked_ = unlocked;
    SetColliderState(unlocked);
    for (auto& o : _unlockedObjects)
        if (auto* object = o.Get()) object->SetActive(unlocked);
    for (auto& o : _lockedObjects)
        if (auto* object = o.Get()) object->SetActive(!unlocked);
}

}  // namespace framework
