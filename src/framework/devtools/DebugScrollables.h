#pragma once
// Scroll views of the debug panel: the content's height and how far it is scrolled, and the list of widgets
// placed in a scroll view's content.

#include <memory>
#include <vector>

#include "framework/devtools/DebugWidgets.h"

namespace framework {

// A vertical scroll view's content.
class ScrollRectBuilder {
public:
    // Sets the content's height; its width stays.
    void Rebuild(float height) { contentHeight_ = height; }
    // Back to the top.
    void Reset() { verticalNormalizedPosition_ = 1.0f; }

    [[nodiscard]] float ContentHeight() const { return contentHeight_; }
    // 1 at the top, 0 at the bottom.
    [[nodiscard]] float VerticalNormalizedPosition() const { return verticalNormalizedPosition_; }
    void SetVerticalNormalizedPosition(float position) { verticalNormalizedPosition_ = position; }

    // The view's scroll as the GUI pass reads and writes it: pixels from the top for a view that high.
    [[nodiscard]] float ScrollPixels(float viewHeight, float scale) const;
    void SetScrollPixels(float pixels, float viewHeight, float scale);

private:
    float contentHeight_ = 0;
    float verticalNormalizedPosition_ = 1.0f;
};

class AbstractScrollableObject {
public:
    virtual ~AbstractScrollableObject() = default;

    // The widgets added, in order.
    [[nodiscard]] const std::vector<std::shared_ptr<DebugWidget>>& Items() const { return items_; }

    // Places a widget in the content, after the others.
    void AddItem(std::shared_ptr<DebugWidget> item);
    // The active items one under another, from the top of the content.
    void DrawItems(platform::IImmediateGui& gui, float width, float scale);

private:
    std::vector<std::shared_ptr<DebugWidget>> items_;
};

}  // namespace framework
