/*
 * Measures how long a button is held, in unscaled world time, and lets the tap run the derived
 * button's Activation or set the unlock flag that all buttons share. DebugPanelActivationButton
 * plugs in as the step that flips the panel.
 */
#include "framework/devtools/AbstractDebugActivationButton.h"

#include "framework/devtools/DebugPanel.h"
#include "platform/BuildInfo.h"
#include "platform/Container.h"
#include "platform/World.h"

namespace framework {

void AbstractDebugActivationButton::Inject(platform::Container& container) {
    buildInfo_ = container.TryResolve<platform::BuildInfo>();
    if (auto* settings = container.TryResolve<DebugActivationSettings>()) holdSeconds_ = settings->holdSeconds;
}

double AbstractDebugActivationButton::Now() const { return GetWorld().GetTime().UnscaledTimeSinceStart(); }

void AbstractDebugActivationButton::Presed() {
    if (!_enabled) _pressedDateTime = Now();
}

void AbstractDebugActivationButton::Action() {
    if ((buildInfo_ && buildInfo_->isDebugBuild) || _enabled) {
        Activation();
        return;
    }
    // With holdSeconds_ at 3.0, a press at 10 s and an action at 13 s unlock; an action at 12 s
    // does nothing.
    if (Now() - _pressedDateTime >= holdSeconds_) _enabled = true;
}

void DebugPanelActivationButton::Inject(platform::Container& container) {
    AbstractDebugActivationButton::Inject(container);
    _debugPanel = container.TryResolve<DebugPanel>();
}

void DebugPanelActivationButton::Activation() {
    if (_debugPanel) _debugPanel->SetEnabled(!_debugPanel->Enabled());
}

}  // namespace framework
