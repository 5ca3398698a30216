/*
 * Runs one digit button of the gate popup. A tap goes from ButtonAction to the gate's PickNumber,
 * and the gate's result comes back through the subscription held while the button is enabled. That
 * result sets the collider, which decides whether the button can be tapped, and a fail also clears
 * the picked look.
 */
#include "framework/ui/NumericParentalControlButton.h"

#include "framework/ui/NumericParentalControl.h"
#include "platform/Container.h"
#include "platform/GameObject.h"

namespace framework {

void NumericParentalControlButton::Inject(platform::Container& container) {
    AbstractButton::Inject(container);
    _parentalControl = container.TryResolve<NumericParentalControl>();
}

void NumericParentalControlButton::AddUnpickedObject(platform::GameObject& object) { _unpickedObjects.push_back(object.GetHandle()); }
void NumericParentalControlButton::AddPickedObject(platform::GameObject& object) { _pickedObjects.push_back(object.GetHandle()); }

void NumericParentalControlButton::Awake() {
    AbstractButton::Awake();
    ShowPicked(false);
}

void NumericParentalControlButton::OnEnable() {
    AbstractButton::OnEnable();
    if (!_parentalControl) return;
    result_ = _parentalControl->OnParentalControlResult().Subscribe([this](bool passed) {
        if (passed) {
            // A pass locks every subscribed button, including digits that were not tapped, and
            // leaves their picked look alone.
            SetColliderState(false);
            return;
        }
        SetColliderState(true);
        ShowPicked(false);
    });
}

void NumericParentalControlButton::OnDisable() {
    result_.Reset();
    AbstractButton::OnDisable();
}

void NumericParentalControlButton::ButtonAction() {
    // Locking and marking come before PickNumber because the third tap can bring a fail, whose
    // handler unlocks and unmarks this button. In the other order, a fail reported within that
    // call would be overwritten and the digit would stay locked.
    SetColliderState(false);
    ShowPicked(true);
    if (_parentalControl) _parentalControl->PickNumber(_number);
}

void NumericParentalControlButton::ShowPicked(bool picked) {
    picked_ = picked;
    for (auto& o : _pickedObjects)
        if (auto* object = o.Get()) object->SetActive(picked);
    for (auto& o : _unpickedObjects)
        if (auto* object = o.Get()) object->SetActive(!picked);
}

}  // namespace framework
