/*
 * Hands this button's number to the sum gate when the interface item on its object is clicked. It
 * listens only between OnEnable and OnDisable, and a click does nothing if the container had no
 * gate to resolve.
 */
#include "framework/ui/MathParentalControlAnswerButton.h"

#include "framework/ui/MathParentalControl.h"
#include "platform/Container.h"
#include "platform/GameObject.h"
#include "platform/InterfaceItem.h"

namespace framework {

void MathParentalControlAnswerButton::Inject(platform::Container& container) {
    _parentalControl = container.TryResolve<MathParentalControl>();
}

void MathParentalControlAnswerButton::OnEnable() {
    if (auto* item = GetGameObject().GetComponent<platform::InterfaceItem>()) click_ = item->OnClick.Subscribe([this] { Click(); });
}

void MathParentalControlAnswerButton::OnDisable() { click_.Reset(); }

void MathParentalControlAnswerButton::Click() {
    if (_parentalControl) _parentalControl->PickNumber(_answer);
}

}  // namespace framework
