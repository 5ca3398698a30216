#pragma once
// A row of labels centred on the formatter's origin, `offset` units apart, each label's hit box as wide as
// its text. Labels whose own object is inactive are left where they are and take no room.

#include <vector>

#include "framework/ui/AbstractTextFormater.h"
#include "platform/Handle.h"

namespace platform {
class GameObject;
class TextLabel;
}  // namespace platform

namespace framework::Formating::Text {

class HorizontalCenteringTextFormater : public AbstractTextFormater {
public:
    struct LabelData {
        platform::Handle<platform::GameObject> _transform;  // the object placed
        platform::Handle<platform::TextLabel> _label;       // the text measured
    };

    void SetOffset(float offset) { offset_ = offset; }
    [[nodiscard]] float Offset() const { return offset_; }
    // In display order.
    void SetList(std::vector<LabelData> list) { list_ = std::move(list); }
    void Add(platform::GameObject& object, platform::TextLabel& label);

    // The centre x of each of a row of widths, the row centred on 0.
    [[nodiscard]] static std::vector<float> CenteredPositions(const std::vector<float>& widths, float offset);

protected:
    void Rebuild() override;

private:
    float offset_ = 1;
    std::vector<LabelData> list_;
};

}  // namespace framework::Formating::Text
