#pragma once
// The immediate-mode GUI pass: once a frame, after the world's update, every listener of OnGui draws its
// controls by screen rectangle (pixels, origin top-left) and learns in the same call whether a button was
// clicked. The developer tools draw through this facade only, so tests can record what they draw.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Color.h"
#include "platform/Event.h"
#include "platform/Math.h"

namespace platform {

class Texture;

struct GuiRect {
    float x = 0, y = 0, width = 0, height = 0;

    [[nodiscard]] bool Contains(Vec2 point) const;
    friend bool operator==(const GuiRect&, const GuiRect&) = default;
};

enum class GuiAlignment { UpperLeft, UpperCenter, MiddleLeft, MiddleCenter, LowerLeft, LowerCenter };

struct GuiStyle {
    int fontSize = 14;
    GuiAlignment alignment = GuiAlignment::MiddleCenter;
    Color text = Color::White();
    // The fill behind the text; none draws the style's usual one (none at all for labels).
    std::optional<Color> background;
};

// The default styles of the three kinds of control; a drawer changes them for its own pass.
struct GuiSkin {
    GuiStyle box{14, GuiAlignment::UpperCenter};
    GuiStyle button{14, GuiAlignment::MiddleCenter};
    GuiStyle label{14, GuiAlignment::UpperLeft};
};

class IImmediateGui {
public:
    virtual ~IImmediateGui() = default;

    // Raised inside every pass; listeners draw in the order they subscribed.
    Event<> OnGui;
    // The developer tools' layer, raised in every pass before OnGui and drawn over it: its controls take a
    // touch before the pages' controls under them, and its boxes keep touches from the pages' controls.
    Event<> OnOverlayGui;

    // The skin is reset to its defaults at the start of every pass.
    [[nodiscard]] virtual GuiSkin& Skin() = 0;
    [[nodiscard]] virtual Vec2 ScreenSize() const = 0;

    // Texts may be wrapped in "<color=#RRGGBB>...</color>", which colours them.
    virtual void Box(const GuiRect& rect, std::string_view text, const GuiStyle& style) = 0;
    // True in the pass in which the button was clicked (pressed and released over it).
    virtual bool Button(const GuiRect& rect, std::string_view text, const GuiStyle& style) = 0;
    virtual void Label(const GuiRect& rect, std::string_view text, const GuiStyle& style) = 0;
    // A negative width or height mirrors the picture along that axis.
    virtual void DrawTexture(const GuiRect& rect, const std::shared_ptr<Texture>& texture) = 0;

    // Vertical scroll areas for retained widgets: between Begin and End, rectangles are relative to the
    // content's top left, and `scroll` is the content's distance scrolled from its top.
    virtual void BeginScrollArea(std::string_view id, const GuiRect& rect, float contentHeight, float& scroll) = 0;
    virtual void EndScrollArea() = 0;
    // A drop-down list; the index chosen in this pass, if any.
    [[nodiscard]] virtual std::optional<int> Dropdown(std::string_view id, const GuiRect& rect, const std::vector<std::string>& options,
                                                      int selected, const GuiStyle& style) = 0;
    // The height of a text wrapped at `width`.
    [[nodiscard]] virtual float TextHeight(std::string_view text, int fontSize, float width) = 0;
};

// "<color=#RRGGBB>text</color>" split into the colour and the text; a text without the wrap comes back whole.
struct GuiColoredText {
    std::optional<Color> color;
    std::string_view text;
};
[[nodiscard]] GuiColoredText ParseGuiColorTag(std::string_view text);

}  // namespace platform
