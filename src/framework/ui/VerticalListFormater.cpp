/*
 * Stacks the labels that have text into a column by giving each a local y. A rebuild first gathers
 * the labels to show with their heights, then computes the positions from the heights alone, and
 * last moves the labels. Stacking touches no label, so it can be called by itself.
 */
#include "framework/ui/VerticalListFormater.h"

#include "platform/GameObject.h"
#include "platform/TextLabel.h"

namespace framework::Formating::Text {

void VerticalListFormater::Add(platform::TextLabel& label) { list_.push_back(platform::Component::MakeHandle(label)); }

VerticalListFormater::Layout VerticalListFormater::Stack(const std::vector<float>& heights, float offset) {
    Layout layout;
    float y = 0;
    for (float h : heights) {
        // The position is taken before y moves down: heights 10 and 20 with an offset of 2 start
        // at 0 and -12.
        layout.positions.push_back(y);
        y -= h + offset;
    }
    layout.height = y - offset;
    return layout;
}

void VerticalListFormater::Rebuild() {
    std::vector<platform::TextLabel*> shown;
    std::vector<float> heights;
    for (const auto& handle : list_) {
        auto* label = handle.Get();
        if (!label || label->Text().empty()) continue;
        // Label and height are added together, so index i means the same label in both lists and
        // in the computed positions.
        shown.push_back(label);
        heights.push_back(label->RenderedHeight());
    }
    const auto layout = Stack(heights, offset_);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        auto& transform = shown[i]->GetTransform();
        // Only y is replaced; x and z keep their local values.
        auto local = transform.LocalPosition();
        local.y = layout.positions[i];
        transform.SetLocalPosition(local);
    }
    height_ = layout.height;
}

}  // namespace framework::Formating::Text
