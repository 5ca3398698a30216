#pragma once
// A column of labels, top first, `offset` units apart by their rendered heights. Labels with empty text are
// skipped and keep their place. Height is the column's extent below the origin (zero or negative).

#include <vector>

#include "framework/ui/AbstractTextFormater.h"
#include "platform/Handle.h"

namespace platform {
class TextLabel;
}

namespace framework::Formating::Text {

class VerticalListFormater : public AbstractTextFormater {
public:
    struct Layout {
        std::vector<float> positions;  // local y of each height
        float height = 0;
    };

    void SetOffset(float offset) { offset_ = offset; }
    [[nodiscard]] float Offset() const { return offset_; }
    void SetList(std::vector<platform::Handle<platform::TextLabel>> list) { list_ = std::move(list); }
    void Add(platform::TextLabel& label);

    // After the last rebuild.
    [[nodiscard]] float Height() const { return height_; }

    // The stacking of a column of heights.
    [[nodiscard]] static Layout Stack(const std::vector<float>& heights, float offset);

protected:
    void Rebuild() override;

private:
    float offset_ = 0;
    std::vector<platform::Handle<platform::TextLabel>> list_;
    float height_ = 0;
};

}  // namespace framework::Formating::Text
