#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace platform {
class SpriteCollections;
class Window;
}  // namespace platform

namespace framework {

class GraphicPlatformController;

// Starts reading the atlases a scene (or the one after it) draws, on threads of their own, so the frames that
// first draw them do not decode their pictures: as it wakes, or that many seconds later (app time), so the
// next scene's reading does not compete with the first frames. Placed first in its scene, it wakes before the
// other objects; nothing waits for the reading until a sprite asks for its atlas. With `takeAfterSeconds`,
// that long after the reading started it takes the atlases itself, one a frame (each waiting for what is
// left of its reading), and hands their pictures to the renderer, so the next scene's first frame does not
// upload them either.
class AtlasReadAhead : public platform::Component {
public:
    void SetAtlases(std::vector<std::string> atlasNames, double afterSeconds = 0, double takeAfterSeconds = 0) {
        _atlasNames = std::move(atlasNames);
        _afterSeconds = afterSeconds;
        _takeAfterSeconds = takeAfterSeconds;
    }

    void Inject(platform::Container& container) override;
    void Awake() override;

private:
    void Read();
    void TakeNext(std::size_t index);

    GraphicPlatformController* _controller = nullptr;
    platform::SpriteCollections* _sprites = nullptr;
    const platform::Window* _window = nullptr;
    std::vector<std::string> _atlasNames;
    double _afterSeconds = 0;
    double _takeAfterSeconds = 0;
};

}  // namespace framework
