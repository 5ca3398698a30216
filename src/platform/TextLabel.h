#pragma once
// A text label: text with inline colour and sprite tags, a font asset and size, alignment in a rectangle,
// word wrap, automatic shrinking to fit, a right-to-left flag and a visible-character limit. Text that does
// not fit its rectangle ends in an ellipsis inside it (unless told to overflow). Measuring needs no
// renderer; the rendered picture is cached and made again only when something it shows changes.
//
// Sizes: font sizes are in pixels of the design resolution; the rectangle and the rendered size are in
// world units (100 design pixels to a unit). The rectangle is centred on the object.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/Camera.h"
#include "platform/Renderable.h"
#include "platform/TextLayout.h"

namespace platform {

class Texture;

class TextLabel : public Renderable {
public:
    static constexpr int kAllCharacters = 99999;

    TextLabel() = default;
    explicit TextLabel(std::string text, std::string font = std::string(Fonts::kRegular), float fontSize = 36.0f);

    void SetText(std::string text);
    [[nodiscard]] const std::string& Text() const { return text_; }

    // A font asset ("Fonts/DejaVuSans-Bold"); a missing one draws with the regular font.
    void SetFont(std::string asset);
    [[nodiscard]] const std::string& Font() const { return font_; }

    void SetFontSize(float size);
    [[nodiscard]] float FontSize() const { return fontSize_; }
    // The size the text is drawn at: the font size, or with auto-size the largest size from the minimum to
    // the maximum at which the text fits the rectangle without breaking a word (the minimum when none
    // does). Measured at design scale; each camera fits the text again at the scale it draws it.
    [[nodiscard]] float EffectiveFontSize();
    void SetAutoSize(bool on);
    [[nodiscard]] bool AutoSize() const { return autoSize_; }
    void SetFontSizeMin(float size);
    [[nodiscard]] float FontSizeMin() const { return fontSizeMin_; }
    void SetFontSizeMax(float size);
    [[nodiscard]] float FontSizeMax() const { return fontSizeMax_; }

    void SetAlignment(TextAlignment alignment);
    [[nodiscard]] TextAlignment Alignment() const { return alignment_; }
    // The text comes prepared for right-to-left display; see TextLayout.h.
    void SetRightToLeft(bool on);
    [[nodiscard]] bool IsRightToLeft() const { return rightToLeft_; }

    // The rectangle the text is aligned, wrapped and fitted in; 0 on an axis means none on that axis.
    void SetRectSize(Vec2 size);
    [[nodiscard]] Vec2 RectSize() const { return rectSize_; }
    void SetWordWrap(bool on);
    [[nodiscard]] bool WordWrap() const { return wordWrap_; }
    void SetOverflow(TextOverflow overflow);
    [[nodiscard]] TextOverflow Overflow() const { return overflow_; }
    // Some of the text does not fit the rectangle and is cut (at design scale).
    [[nodiscard]] bool IsTruncated();
    void SetLineSpacing(float multiple);
    [[nodiscard]] float LineSpacing() const { return lineSpacing_; }
    // The atlas of <sprite name="..."> tags that name none.
    void SetSpriteAtlas(std::string atlas);
    [[nodiscard]] const std::string& SpriteAtlas() const { return spriteAtlas_; }

    // Characters past the limit, in string order, keep their place but are not drawn.
    void SetMaxVisibleCharacters(int count);
    [[nodiscard]] int MaxVisibleCharacters() const { return maxVisible_; }
    // Characters of the text without its tags (spaces and inline sprites count, line breaks do not).
    [[nodiscard]] int CharacterCount();

    // The laid-out text's size in world units (zero for an empty text or without fonts).
    [[nodiscard]] float RenderedWidth();
    [[nodiscard]] float RenderedHeight();
    // The laid-out text's rectangle in the object's local space, world units.
    [[nodiscard]] Rect TextBounds();

    void Render(RenderContext& context) override;
    // How many times the picture was made (for tests of the cache).
    [[nodiscard]] std::size_t RasterCount() const { return rasterCount_; }
    // The layout of the last draw, at that camera's scale; none before the first.
    [[nodiscard]] const TextLayoutResult* DrawnLayout() const { return drawn_; }

protected:
    void OnDestroy() override;

private:
    struct Placement {
        float left = 0, top = 0;  // design pixels, y up
    };
    void Changed();
    [[nodiscard]] const TextLayoutResult* Metrics();
    [[nodiscard]] std::optional<Fonts::FaceId> ResolveFace(Fonts& fonts);
    [[nodiscard]] TextLayoutResult LayOut(Fonts& fonts, Fonts::FaceId face, float fontSize, float scale);
    struct Fitted {
        TextLayoutResult layout;
        float size = 0;
    };
    // The layout at `scale`, auto-sized in the rectangle as drawn at that scale.
    [[nodiscard]] Fitted Fit(Fonts& fonts, Fonts::FaceId face, float scale);
    [[nodiscard]] Placement Place(const TextLayoutResult& layout, float scale) const;
    // Whether the laid-out text lands wholly off the screen, by more than a line: then nothing of it is made
    // or drawn until it comes on (a tab far along its strip).
    [[nodiscard]] bool WhollyOffScreen(const RenderContext& context, const TextLayoutResult& layout, float scale);

    std::string text_;
    std::string font_{Fonts::kRegular};
    float fontSize_ = 36.0f;
    bool autoSize_ = false;
    float fontSizeMin_ = 10.0f;
    float fontSizeMax_ = 72.0f;
    TextAlignment alignment_ = TextAlignment::Center;
    bool rightToLeft_ = false;
    Vec2 rectSize_{};
    bool wordWrap_ = true;
    TextOverflow overflow_ = TextOverflow::Ellipsis;
    float lineSpacing_ = 1.0f;
    std::string spriteAtlas_;
    int maxVisible_ = kAllCharacters;

    // Layout at design size, for measuring.
    std::uint64_t version_ = 1;
    std::uint64_t metricsVersion_ = 0;
    std::uint64_t metricsAtlasGeneration_ = 0;  // inline sprites are measured again once their atlas loads
    std::optional<TextLayoutResult> metrics_;
    float effectiveSize_ = 0;
    // Layout at the scale of the last camera that drew the label, when it is not 1.
    std::uint64_t scaledVersion_ = 0;
    std::uint64_t scaledAtlasGeneration_ = 0;
    float scaledScale_ = 0;
    std::optional<TextLayoutResult> scaled_;
    // The picture and what it was made from.
    struct RasterKey {
        std::uint64_t version = 0;
        float scale = 0;
        int visible = 0;
        std::optional<Color> baked;
        friend bool operator==(const RasterKey&, const RasterKey&) = default;
    };
    RasterKey rasterKey_;
    const TextLayoutResult* drawn_ = nullptr;
    RasterisedText raster_;
    std::size_t rasterCount_ = 0;
};

}  // namespace platform
