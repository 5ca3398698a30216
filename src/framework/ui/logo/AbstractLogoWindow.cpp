/*
 * Takes the build type from the settings, staying Freemium when none resolve, and carries out the
 * ending common to the windows.
 */
#include "framework/ui/logo/AbstractLogoWindow.h"

#include "platform/Container.h"

namespace framework {

void AbstractLogoWindow::Inject(platform::Container& container) {
    if (auto* build = container.TryResolve<BuildSettings>()) _buildType = build->buildType;
}

void AbstractLogoWindow::End() {
    Hide();
    // Set before the event, so a listener that picks the next window already sees this one as
    // shown.
    _wasShowed = true;
    OnEnd.Raise();
}

}  // namespace framework
