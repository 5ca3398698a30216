#pragma once
// Places two objects (say, icons) just beside the visible text of a label, left and right, whatever the
// label's alignment.

#include "framework/ui/AbstractTextFormater.h"
#include "platform/Handle.h"

namespace platform {
class GameObject;
class TextLabel;
}  // namespace platform

namespace framework::Formating::Text {

class SidePivotFormater : public AbstractTextFormater {
public:
    enum class Direction { left = -1, center = 0, right = 1 };

    struct PivotData {
        platform::Handle<platform::GameObject> _transform;  // none: the pivot is skipped
        float _offset = 0;                                   // extra distance from the text
    };

    void SetTextMesh(platform::TextLabel* label);
    void SetRightPivot(PivotData pivot) { rightPivot_ = std::move(pivot); }
    void SetLeftPivot(PivotData pivot) { leftPivot_ = std::move(pivot); }

    // The pivot's world x beside a label of rectangle width R and text width w at world x `labelX`:
    // alignmentSign is -1 for a left, 1 for a right and 0 for any other alignment.
    [[nodiscard]] static float PivotX(float rectWidth, float textWidth, int alignmentSign, float offset, Direction direction,
                                      float labelX);

protected:
    void Rebuild() override;

private:
    void Place(const PivotData& pivot, Direction direction, platform::TextLabel& label);

    platform::Handle<platform::TextLabel> textMesh_;
    PivotData rightPivot_;
    PivotData leftPivot_;
};

}  // namespace framework::Formating::Text
