/*
 * On a rebuild, moves each pivot object to its side of the label's rendered text, changing only
 * its world x. The text can be narrower than its rectangle, so its middle is worked out from the
 * alignment first.
 */
#include "framework/ui/SidePivotFormater.h"

#include <string_view>

#include "platform/EnumNames.h"
#include "platform/GameObject.h"
#include "platform/TextLabel.h"

namespace framework::Formating::Text {

void SidePivotFormater::SetTextMesh(platform::TextLabel* label) {
    textMesh_ = label ? platform::Component::MakeHandle(*label) : platform::Handle<platform::TextLabel>();
}

float SidePivotFormater::PivotX(float rectWidth, float textWidth, int alignmentSign, float offset, Direction direction, float labelX) {
    // Takes labelX as the rectangle's middle. Rectangle 10, text 4, left alignment, offset 1 and
    // label at 0 put the text's middle at -3, the right pivot at 0 and the left one at -6.
    return (rectWidth - textWidth) / 2 * static_cast<float>(alignmentSign) +
           (textWidth / 2 + offset) * static_cast<float>(static_cast<int>(direction)) + labelX;
}

void SidePivotFormater::Rebuild() {
    auto* label = textMesh_.Get();
    if (!label) return;
    Place(rightPivot_, Direction::right, *label);
    Place(leftPivot_, Direction::left, *label);
}

void SidePivotFormater::Place(const PivotData& pivot, Direction direction, platform::TextLabel& label) {
    auto* object = pivot._transform.Get();
    if (!object) return;
    const std::string_view alignment = platform::EnumName(label.Alignment()).value_or("");
    // Goes by the alignment's name, so any name containing Left or Right counts, whatever else it
    // says.
    const int sign = alignment.find("Left") != std::string_view::npos ? -1 : (alignment.find("Right") != std::string_view::npos ? 1 : 0);
    const float x = PivotX(label.RectSize().x, label.RenderedWidth(), sign, pivot._offset, direction, label.GetTransform().Position().x);
    auto& transform = object->GetTransform();
    auto world = transform.Position();
    world.x = x;
    transform.SetPosition(world);
}

}  // namespace framework::Formating::Text
