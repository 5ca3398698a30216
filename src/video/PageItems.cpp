/*
 * Helpers that build the pagers' item lists and work out their spacing.
 */
#include "video/PageItems.h"

#include <cmath>

namespace video::page_items {

std::vector<platform::Handle<platform::GameObject>> Hold(const std::vector<platform::GameObject*>& objects) {
    std::vector<platform::Handle<platform::GameObject>> held;
    for (auto* object : objects)
        if (object) held.push_back(object->GetHandle());
    return held;
}

// Step(0.333, 2): 0.666 times 100 rounds to 67, giving 0.67.
float Step(float offset, std::size_t index) { return std::round(offset * static_cast<float>(index) * 100.0f) / 100.0f; }

}  // namespace video::page_items
