/*
 * Lines objects up along world x around 0, leaving y and z as they are. Each command works out a
 * gap and half the row's width, and a shared step puts object i at gap times i minus that half.
 */
#include "framework/ui/TransformHorizontalCentering.h"

#include <cmath>

#include "platform/GameObject.h"

namespace framework::Formating {

void TransformHorizontalCentering::SpreadBetweenExtremes() {
    const float half = std::fabs(extremeValue_);
    // One object has no gap to divide by: it stands at the centre.
    const float step = objects_.size() > 1 ? 2 * half / static_cast<float>(objects_.size() - 1) : 0.0f;
    // With an extreme of 8 and five objects the gap is 4: -8, -4, 0, 4, 8.
    Place(step, objects_.size() > 1 ? half : 0.0f);
}

void TransformHorizontalCentering::SpaceByOffset() {
    // Three objects with an offset of 2 span 4, so they stand at -2, 0 and 2.
    const float half = objects_.empty() ? 0.0f : offset_ * static_cast<float>(objects_.size() - 1) / 2;
    Place(offset_, half);
}

void TransformHorizontalCentering::Place(float step, float halfExtent) {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        auto* object = objects_[i].Get();
        // A handle without an object still uses up its index, so its place in the row stays
        // vacant.
        if (!object) continue;
        auto& transform = object->GetTransform();
        auto world = transform.Position();
        world.x = step * static_cast<float>(i) - halfExtent;
        transform.SetPosition(world);
    }
}

}  // namespace framework::Formating
