/*
 * Switches between two looks and passes taps to the group, which answers by calling Activate or
 * Deactivate. A tap never changes the look directly, so RegisterGroup has to run before the first
 * one.
 */
#include "framework/ui/RadioButton.h"

#include <fmt/format.h>

#include "framework/ui/RadioGroup.h"
#include "platform/Container.h"
#include "platform/EngineLog.h"
#include "platform/World.h"

namespace framework {

namespace {

void Show(const platform::Handle<platform::GameObject>& object, bool active) {
    if (auto* o = object.Get()) o->SetActive(active);
}

}  // namespace

void RadioButton::Inject(platform::Container& container) {
    AbstractButton::Inject(container);
    _engineLog = container.TryResolve<platform::EngineLog>();
}

void RadioButton::Activate() {
    Show(_deactivated, false);
    Show(_activated, true);
}

void RadioButton::Deactivate() {
    Show(_deactivated, true);
    Show(_activated, false);
}

void RadioButton::RegisterGroup(RadioGroup& group) { _radioGroup = MakeHandle(group); }

void RadioButton::ButtonAction() {
    // Without a live group the tap ends in an error message, sent to the injected log or, failing
    // that, to the world.
    if (auto* group = _radioGroup.Get())
        group->PickRadioButton(this);
    else if (_engineLog)
        _engineLog->Error(fmt::format("Radio button {0} group is null", GetGameObject().Name()));
    else
        GetWorld().LogError(fmt::format("Radio button {0} group is null", GetGameObject().Name()));
}

}  // namespace framework
