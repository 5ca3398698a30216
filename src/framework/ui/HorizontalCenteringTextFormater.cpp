/*
 * Lays out a row of labels by measuring their rendered widths, computing centre positions for the
 * whole row, then moving each object and fitting its hit box.
 */
#include "framework/ui/HorizontalCenteringTextFormater.h"

#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/TextLabel.h"

namespace framework::Formating::Text {

void HorizontalCenteringTextFormater::Add(platform::GameObject& object, platform::TextLabel& label) {
    list_.push_back({object.GetHandle(), platform::Component::MakeHandle(label)});
}

// Starts at the row's left edge and steps half a width to each centre. Widths 2 and 4 with offset
// 1 total 7: the cursor starts at -3.5, giving centres -2.5 and 1.5.
std::vector<float> HorizontalCenteringTextFormater::CenteredPositions(const std::vector<float>& widths, float offset) {
    std::vector<float> positions;
    // The unsigned size() - 1 below would wrap round on an empty row.
    if (widths.empty()) return positions;
    float total = offset * static_cast<float>(widths.size() - 1);
    for (float w : widths) total += w;
    float cursor = -total / 2;
    for (float w : widths) {
        cursor += w / 2;
        positions.push_back(cursor);
        cursor += w / 2 + offset;
    }
    return positions;
}

void HorizontalCenteringTextFormater::Rebuild() {
    if (list_.empty()) return;
    // Filled in step with widths, so one index serves both and the positions.
    std::vector<std::pair<platform::GameObject*, platform::TextLabel*>> kept;
    std::vector<float> widths;
    for (const auto& entry : list_) {
        auto* object = entry._transform.Get();
        auto* label = entry._label.Get();
        if (!object || !label || !object->ActiveSelf()) continue;
        kept.emplace_back(object, label);
        widths.push_back(label->RenderedWidth());
    }
    const auto positions = CenteredPositions(widths, offset_);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        auto& transform = kept[i].first->GetTransform();
        auto local = transform.LocalPosition();
        local.x = positions[i];
        transform.SetLocalPosition(local);
        // Only the width follows the text; the box keeps its height.
        if (auto* box = kept[i].first->GetComponent<platform::Collider>()) box->SetSize({widths[i], box->Size().y});
    }
}

}  // namespace framework::Formating::Text
