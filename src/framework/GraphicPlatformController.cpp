/*
 * Turns plain atlas names into atlases of the resolution in use. Inject must run before
 * Initialize, which settles the resolution, hands it to the sprite collections and only then
 * subscribes to their requests. ReadAhead and AtlasRequestedHandler build names the same way, so
 * an atlas read early is the one a later request asks the holder for. Without sprite collections
 * the choice is still made and stored, but no request is listened to.
 */
#include "framework/GraphicPlatformController.h"

#include <vector>

#include "framework/GraphicPlatformUtils.h"
#include "framework/IDebugService.h"
#include "framework/PlatformsAtlasesHolder.h"
#include "platform/Container.h"
#include "platform/PreferenceStore.h"
#include "platform/Screen.h"
#include "platform/SpriteAtlas.h"

namespace framework {

void GraphicPlatformController::Inject(platform::Container& container) {
    _debugService = &container.Resolve<IDebugService>();
    _platformsAtlasesHolder = &container.Resolve<PlatformsAtlasesHolder>();
    _preferences = &container.Resolve<platform::IPreferenceStore>();
    _screen = &container.Resolve<platform::Screen>();
    _sprites = container.TryResolve<platform::SpriteCollections>();
}

void GraphicPlatformController::Initialize() {
    framework::GraphicPlatform choice;
    const int stored = _preferences->GetInt(GraphicPlatformPrefs, -1);
    // A stored number that names no resolution would leave every atlas request unanswered (no art at all):
    // it is chosen again as on a first start.
    if (_preferences->HasKey(GraphicPlatformPrefs) && (stored == static_cast<int>(framework::GraphicPlatform::x1) ||
                                                      stored == static_cast<int>(framework::GraphicPlatform::x2))) {
        choice = static_cast<framework::GraphicPlatform>(stored);
    } else {
        // One long side is enough, so orientation does not matter: 1600x720 and 720x1600 both give
        // x2, while 1599x900 gives x1.
        choice = (_screen->Width() >= kX2ScreenSide || _screen->Height() >= kX2ScreenSide) ? framework::GraphicPlatform::x2
                                                                                             : framework::GraphicPlatform::x1;
        _preferences->SetInt(GraphicPlatformPrefs, static_cast<int>(choice));
    }
    SetGraphicPlatform(choice);
    // Subscribed after the resolution is set; otherwise a request could be answered with the
    // member's initial x2 on an x1 device.
    if (_sprites)
        _atlasRequests = _sprites->AtlasRequested.Subscribe(
            [this](const std::string& name, const platform::SpriteCollections::AtlasCallback& callback) { AtlasRequestedHandler(name, callback); });
}

// Replacing the token ends the subscription, whose callback holds this object's pointer.
void GraphicPlatformController::Dispose() { _atlasRequests = {}; }

// Does not write the preference, so a value set here lasts until the next Initialize reads the
// stored one.
void GraphicPlatformController::SetGraphicPlatform(framework::GraphicPlatform platform) {
    _graphicPlatform = platform;
    if (_sprites) {
        if (platform == framework::GraphicPlatform::x2)
            _sprites->SetCurrentPlatform(platform::SpriteCollections::kPlatform2x);
        else if (platform == framework::GraphicPlatform::x1)
            _sprites->SetCurrentPlatform(platform::SpriteCollections::kPlatform1x);
    }
    _debugService->Log("Set current GraphicPlatform to: " + platform::EnumToString(platform));
}

void GraphicPlatformController::ReadAhead(std::span<const std::string> atlasNames) {
    if (!_sprites) return;
    std::vector<std::string> names;
    // Names the collections already know are skipped, and the rest get the current resolution's
    // suffix.
    for (const auto& name : atlasNames)
        if (!_sprites->Known(name)) names.push_back(GraphicPlatformUtils::GetAtlasName(name, _graphicPlatform));
    _platformsAtlasesHolder->ReadAhead(names);
}

void GraphicPlatformController::AtlasRequestedHandler(const std::string& atlasName,
                                                      const platform::SpriteCollections::AtlasCallback& callback) {
    auto atlas = _platformsAtlasesHolder->GetSpriteAtlas(GraphicPlatformUtils::GetAtlasName(atlasName, _graphicPlatform));
    // When the holder returns no atlas, the callback is not run and the requester hears nothing.
    if (atlas && callback) callback(std::move(atlas));
}

}  // namespace framework
