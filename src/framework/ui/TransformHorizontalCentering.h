#pragma once
// Editor commands that line objects up along x; nothing at run time.

#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace platform {
class GameObject;
}

namespace framework::Formating {

class TransformHorizontalCentering : public platform::Component {
public:
    void SetObjects(std::vector<platform::Handle<platform::GameObject>> objects) { objects_ = std::move(objects); }
    void SetExtremeValue(float value) { extremeValue_ = value; }
    void SetOffset(float offset) { offset_ = offset; }

    // Evenly from −|extreme| to +|extreme|; a single object goes to the middle.
    void SpreadBetweenExtremes();
    // `offset` apart, centred on 0.
    void SpaceByOffset();

private:
    void Place(float step, float halfExtent);

    std::vector<platform::Handle<platform::GameObject>> objects_;
    float extremeValue_ = -8;
    float offset_ = 1;
};

}  // namespace framework::Formating
