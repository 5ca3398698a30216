#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"

namespace framework {

class GraphicPlatformController;

// Starts reading the atlases a scene (or the one after it) draws, on threads of their own, so the frames that
// first draw them do not decode their pictures: as it wakes, or that many seconds later (app time), so the
// next scene's reading does not compete with the first frames. Placed first in its scene, it wakes before the
// other objects; nothing waits for the reading until a sprite asks for its atlas.
class AtlasReadAhead : public platform::Component {
public:
    void SetAtlases(std::vector<std::string> atlasNames, double afterSeconds = 0) {
        _atlasNames = std::move(atlasNames);
        _afterSeconds = afterSeconds;
    }

    void Inject(platform::Container& container) override;
    void Awake() override;

private:
    void Read();

    GraphicPlatformController* _controller = nullptr;
    std::vector<std::string> _atlasNames;
    double _afterSeconds = 0;
};

}  // namespace framework
