/*
 * Converts a scroll position between its normalized form and pixels, and stacks the active widgets
 * downwards, with hidden ones taking no space.
 */
#include "framework/devtools/DebugScrollables.h"

#include <algorithm>

namespace framework {

float ScrollRectBuilder::ScrollPixels(float viewHeight, float scale) const {
    const float range = std::max(0.0f, contentHeight_ * scale - viewHeight);
    return (1.0f - verticalNormalizedPosition_) * range;
}

void ScrollRectBuilder::SetScrollPixels(float pixels, float viewHeight, float scale) {
    const float range = std::max(0.0f, contentHeight_ * scale - viewHeight);
    // For content of 1000, scale 1 and a view of 400 the range is 600, so 150 pixels store 0.75.
    // Content that fits has no range and goes to the top, avoiding a division by zero.
    verticalNormalizedPosition_ = range > 0 ? std::clamp(1.0f - pixels / range, 0.0f, 1.0f) : 1.0f;
}

void AbstractScrollableObject::AddItem(std::shared_ptr<DebugWidget> item) {
    if (item) items_.push_back(std::move(item));
}

void AbstractScrollableObject::DrawItems(platform::IImmediateGui& gui, float width, float scale) {
    float y = 0;
    for (const auto& item : items_) {
        if (!item->IsActive()) continue;
        const float height = item->Height() * scale;
        item->Draw(gui, {0, y, width, height}, scale);
        y += height;
    }
}

}  // namespace framework
