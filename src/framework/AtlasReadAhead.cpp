/*
 * Asks the graphics controller to read the named atlases, at once or after a delay, and then may
 * take them one by one to upload their textures. SetAtlases must come before Awake, which looks at
 * the delay.
 */
#include "framework/AtlasReadAhead.h"

#include "framework/GraphicPlatformController.h"
#include "platform/Container.h"
#include "platform/SpriteCollections.h"
#include "platform/Window.h"

namespace framework {

void AtlasReadAhead::Inject(platform::Container& container) {
    _controller = container.TryResolve<GraphicPlatformController>();
    _sprites = container.TryResolve<platform::SpriteCollections>();
    _window = container.TryResolve<platform::Window>();
}

void AtlasReadAhead::Awake() {
    if (_afterSeconds > 0)
        Steps().After(_afterSeconds, [this] { Read(); });
    else
        Read();
}

void AtlasReadAhead::Read() {
    if (!_controller) return;
    _controller->ReadAhead(_atlasNames);
    if (_takeAfterSeconds > 0 && _sprites) Steps().After(_takeAfterSeconds, [this] { TakeNext(0); });
}

void AtlasReadAhead::TakeNext(std::size_t index) {
    if (index >= _atlasNames.size()) return;
    auto atlas = _sprites->Find(_atlasNames[index]);
    // An atlas that is not found or has no texture is passed over, and the chain goes on to the
    // next name.
    if (atlas && atlas->GetTexture() && _window) (void)atlas->GetTexture()->Upload(_window->Device());
    Steps().NextFrame([this, index] { TakeNext(index + 1); });
}

}  // namespace framework
