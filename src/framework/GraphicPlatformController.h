#pragma once
#include <span>
#include <string>
#include <string_view>

#include "framework/GraphicPlatform.h"
#include "platform/Event.h"
#include "platform/LifecycleHooks.h"
#include "platform/SpriteCollections.h"

namespace platform {
class Container;
class IPreferenceStore;
class Screen;
}  // namespace platform

namespace framework {

class IDebugService;
class PlatformsAtlasesHolder;

// Chooses the art resolution once per installation from the screen size at the first start, stores it and
// applies it at every start; answers the late atlas requests with the atlas of that resolution.
class GraphicPlatformController final : public platform::IInitializable, public platform::IDisposable {
public:
    static constexpr std::string_view GraphicPlatformPrefs = "GraphicPlatformPrefs";
    // A screen side this long or longer selects the 2x art.
    static constexpr int kX2ScreenSide = 1600;

    void Inject(platform::Container& container);

    void Initialize() override;
    void Dispose() override;

    [[nodiscard]] framework::GraphicPlatform GraphicPlatform() const { return _graphicPlatform; }
    void SetGraphicPlatform(framework::GraphicPlatform platform);

    void AtlasRequestedHandler(const std::string& atlasName, const platform::SpriteCollections::AtlasCallback& callback);

    // Starts reading, on threads of their own, the atlases of these names (in the chosen resolution) that no
    // sprite has asked for yet; the first request of one waits for its reading and takes it.
    void ReadAhead(std::span<const std::string> atlasNames);

private:
    IDebugService* _debugService = nullptr;
    PlatformsAtlasesHolder* _platformsAtlasesHolder = nullptr;
    platform::IPreferenceStore* _preferences = nullptr;
    const platform::Screen* _screen = nullptr;
    platform::SpriteCollections* _sprites = nullptr;
    framework::GraphicPlatform _graphicPlatform = framework::GraphicPlatform::x2;
    platform::Subscription _atlasRequests;
};

}  // namespace framework
