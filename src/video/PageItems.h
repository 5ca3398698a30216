#pragma once
// What the pagers share: their pages or items held weakly, and the place of the i-th one along the axis.

#include <cstddef>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Handle.h"

namespace video::page_items {

// The objects given, none left out but the missing ones.
std::vector<platform::Handle<platform::GameObject>> Hold(const std::vector<platform::GameObject*>& objects);

// offset * index, to two decimals, so that a layout reads as the scene data wrote it.
[[nodiscard]] float Step(float offset, std::size_t index);

}  // namespace video::page_items
