/*
 * Switches its game object off at start unless build settings are bound, ads are enabled and not
 * everything is unlocked; the object is deactivated, not destroyed.
 */
#include "pymo/ads/AdsVersionElement.h"

#include "platform/Container.h"
#include "platform/GameObject.h"
#include "pymo/ads/BuildSettings.h"

namespace pymo::mediation {

void AdsVersionElement::Inject(platform::Container& container) { _buildSettings = container.TryResolve<pymo::BuildSettings>(); }

void AdsVersionElement::Start() {
    const bool showsAds = _buildSettings && _buildSettings->AdsEnabled && !_buildSettings->IsUnlockAll;
    if (!showsAds) GetGameObject().SetActive(false);
}

}  // namespace pymo::mediation
