/*
 * Lays out, measures and draws tagged text in a rectangle, keeping its results until something
 * they depend on changes. Setters of anything that shapes the layout compare, store and raise one
 * shared version; both layouts and the picture remember the version they were made from and are
 * made again when next needed. Measuring calls share a layout at design scale, while a camera at
 * another scale gets a second one. Both come from Fit, which settles the font size, and Place then
 * maps the layout's y-down pixels into the object's y-up space.
 */
#include "platform/TextLabel.h"

#include <algorithm>
#include <cmath>

#include "platform/Fonts.h"
#include "platform/GameObject.h"
#include "platform/RenderContext.h"
#include "platform/SpriteCollections.h"
#include "platform/Texture.h"

namespace platform {
namespace {

// A rectangle 3.2 units wide is 320 design pixels, which becomes 640 layout pixels when a camera
// draws at scale 2.
constexpr float kDesignPixelsPerUnit = 100.0f;

// NaN, infinities, zero and negatives give the fallback, so a setter that passes its present value
// here ignores bad input.
float Sanitised(float v, float fallback) { return std::isfinite(v) && v > 0 ? v : fallback; }

}  // namespace

TextLabel::TextLabel(std::string text, std::string font, float fontSize)
    : text_(std::move(text)), font_(std::move(font)), fontSize_(Sanitised(fontSize, 36.0f)) {}

// Frees nothing: the layouts and the picture hold the version they were made from and are replaced
// when next needed. The counter starts at 1 and those copies at 0, so the first request finds them
// stale too.
void TextLabel::Changed() { ++version_; }

void TextLabel::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Changed();
}

void TextLabel::SetFont(std::string asset) {
    if (asset == font_) return;
    font_ = std::move(asset);
    Changed();
}

void TextLabel::SetFontSize(float size) {
    size = Sanitised(size, fontSize_);
    if (size == fontSize_) return;
    fontSize_ = size;
    Changed();
}

void TextLabel::SetAutoSize(bool on) {
    if (on == autoSize_) return;
    autoSize_ = on;
    Changed();
}

void TextLabel::SetFontSizeMin(float size) {
    size = Sanitised(size, fontSizeMin_);
    if (size == fontSizeMin_) return;
    fontSizeMin_ = size;
    Changed();
}

void TextLabel::SetFontSizeMax(float size) {
    size = Sanitised(size, fontSizeMax_);
    if (size == fontSizeMax_) return;
    fontSizeMax_ = size;
    Changed();
}

void TextLabel::SetAlignment(TextAlignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    Changed();
}

void TextLabel::SetRightToLeft(bool on) {
    if (on == rightToLeft_) return;
    rightToLeft_ = on;
    Changed();
}

void TextLabel::SetRectSize(Vec2 size) {
    // std::max would let a NaN through, since NaN < 0 is false, so finiteness is tested first. A
    // bad or negative extent becomes 0, no limit on that axis.
    size = {std::isfinite(size.x) ? std::max(size.x, 0.0f) : 0.0f, std::isfinite(size.y) ? std::max(size.y, 0.0f) : 0.0f};
    if (size == rectSize_) return;
    rectSize_ = size;
    Changed();
}

void TextLabel::SetWordWrap(bool on) {
    if (on == wordWrap_) return;
    wordWrap_ = on;
    Changed();
}

void TextLabel::SetOverflow(TextOverflow overflow) {
    if (overflow == overflow_) return;
    overflow_ = overflow;
    Changed();
}

bool TextLabel::IsTruncated() {
    const auto* m = Metrics();
    return m && m->truncated;
}

void TextLabel::SetLineSpacing(float multiple) {
    multiple = Sanitised(multiple, lineSpacing_);
    if (multiple == lineSpacing_) return;
    lineSpacing_ = multiple;
    Changed();
}

void TextLabel::SetSpriteAtlas(std::string atlas) {
    if (atlas == spriteAtlas_) return;
    spriteAtlas_ = std::move(atlas);
    Changed();
}

// Leaves the version alone: hidden characters keep their place, so the layout stays valid and just
// the picture, whose key holds the count, is made again.
void TextLabel::SetMaxVisibleCharacters(int count) { maxVisible_ = std::max(count, 0); }

std::optional<Fonts::FaceId> TextLabel::ResolveFace(Fonts& fonts) {
    if (auto face = fonts.Face(font_)) return face;
    return fonts.Face(Fonts::kRegular);
}

TextLayoutResult TextLabel::LayOut(Fonts& fonts, Fonts::FaceId face, float fontSize, float scale) {
    TextLayoutInput in;
    in.text = text_;
    in.face = face;
    // Rounding could reach 0 for small text, size 2 at scale 0.1 for example, so one pixel is the
    // least. Size 36 at scale 1.5 gives 54.
    in.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    in.lineSpacing = lineSpacing_;
    in.boxWidth = rectSize_.x * kDesignPixelsPerUnit * scale;
    in.boxHeight = rectSize_.y * kDesignPixelsPerUnit * scale;
    in.wordWrap = wordWrap_;
    in.overflow = overflow_;
    in.alignment = HorizontalOf(alignment_);
    in.rightToLeft = rightToLeft_;
    in.spriteAtlas = spriteAtlas_;
    in.sprites = GetCollections();
    return LayOutText(in, fonts);
}

const TextLayoutResult* TextLabel::Metrics() {
    // A changed atlas generation can mean new sprite widths. Raising the version before the test
    // below forces a new layout here and makes the picture stale as well.
    if (metrics_ && metrics_->hasSprites) {
        SpriteCollections* sprites = GetCollections();
        if (sprites && sprites->Generation() != metricsAtlasGeneration_) Changed();
    }
    if (metrics_ && metricsVersion_ == version_) return &*metrics_;
    Fonts* fonts = GetFonts();
    if (!fonts) return nullptr;
    auto face = ResolveFace(*fonts);
    if (!face) return nullptr;
    Fitted fitted = Fit(*fonts, *face, 1.0f);
    metrics_ = std::move(fitted.layout);
    effectiveSize_ = fitted.size;
    metricsVersion_ = version_;
    if (SpriteCollections* sprites = GetCollections()) metricsAtlasGeneration_ = sprites->Generation();
    return &*metrics_;
}

// Auto-size lays the text out in full for each size it tries, so the cost grows with the gap
// between the limits: from 72 down to a fit at 40 takes 33 layouts. The size returned is in design
// pixels, whatever the scale.
TextLabel::Fitted TextLabel::Fit(Fonts& fonts, Fonts::FaceId face, float scale) {
    if (!autoSize_) return {LayOut(fonts, face, fontSize_, scale), fontSize_};
    const float boxW = rectSize_.x * kDesignPixelsPerUnit * scale, boxH = rectSize_.y * kDesignPixelsPerUnit * scale;
    const int maxPx = std::max(1, static_cast<int>(std::lround(fontSizeMax_)));
    // std::clamp needs its low bound no higher than its high one, hence the floor of 1 on the
    // maximum. A minimum of 80 with a maximum of 72 becomes 72, and the loop below is skipped.
    const int minPx = std::clamp(static_cast<int>(std::lround(fontSizeMin_)), 1, maxPx);
    // Fitting means all of the text, no word broken between characters, inside the rectangle.
    auto fits = [&](const TextLayoutResult& r) {
        return !r.truncated && !r.brokeWords && (boxW <= 0 || r.width <= boxW + 0.5f) && (boxH <= 0 || r.height <= boxH + 0.5f);
    };
    Fitted best{LayOut(fonts, face, static_cast<float>(maxPx), scale), static_cast<float>(maxPx)};
    if ((boxW <= 0 && boxH <= 0) || fits(best.layout)) return best;
    // The largest size that fits, between the limits. Sizes are tried from the top: whether a size fits is not
    // monotonic (a smaller size can wrap a word more and no longer fit), so halving could miss the largest.
    for (int px = maxPx - 1; px >= minPx; --px) {
        TextLayoutResult r = LayOut(fonts, face, static_cast<float>(px), scale);
        if (fits(r)) return {std::move(r), static_cast<float>(px)};
    }
    // No layout that failed was kept, so the minimum is laid out once more and used even though it
    // is cut, too large or breaks a word.
    return {LayOut(fonts, face, static_cast<float>(minPx), scale), static_cast<float>(minPx)};
}

float TextLabel::EffectiveFontSize() {
    if (!Metrics()) return autoSize_ ? fontSizeMax_ : fontSize_;
    return effectiveSize_;
}

int TextLabel::CharacterCount() {
    const auto* m = Metrics();
    return m ? m->characterCount : 0;
}

float TextLabel::RenderedWidth() {
    const auto* m = Metrics();
    return m ? m->width / kDesignPixelsPerUnit : 0.0f;
}

float TextLabel::RenderedHeight() {
    const auto* m = Metrics();
    return m ? m->height / kDesignPixelsPerUnit : 0.0f;
}

// Finds where the layout's top-left origin falls, in design pixels around the object. Without an
// extent on an axis, the object's own position takes the place of the rectangle's edges. Text 40
// high in a rectangle 100 high gets a top of 50 for Top, 20 for Middle and -10 for Bottom.
TextLabel::Placement TextLabel::Place(const TextLayoutResult& layout, float scale) const {
    const float w = rectSize_.x * kDesignPixelsPerUnit, h = rectSize_.y * kDesignPixelsPerUnit;
    const float alignWidth = layout.alignWidth / scale;
    const float height = layout.height / scale;
    Placement p;
    if (w > 0) {
        p.left = -w / 2;
    } else {
        switch (HorizontalOf(alignment_)) {
            case HorizontalAlignment::Left: p.left = 0; break;
            case HorizontalAlignment::Center: p.left = -alignWidth / 2; break;
            case HorizontalAlignment::Right: p.left = -alignWidth; break;
            case HorizontalAlignment::Justified: p.left = rightToLeft_ ? -alignWidth : 0; break;
        }
    }
    switch (VerticalOf(alignment_)) {
        case VerticalAlignment::Top: p.top = h > 0 ? h / 2 : 0; break;
        case VerticalAlignment::Middle: p.top = height / 2; break;
        case VerticalAlignment::Bottom: p.top = h > 0 ? -h / 2 + height : height; break;
        case VerticalAlignment::Baseline: p.top = layout.FirstAscent() / scale; break;
    }
    return p;
}

Rect TextLabel::TextBounds() {
    const auto* m = Metrics();
    if (!m || m->lines.empty()) return {};
    const Placement p = Place(*m, 1.0f);
    float minX = 0, maxX = 0;
    bool first = true;
    for (const auto& line : m->lines) {
        minX = first ? line.x : std::min(minX, line.x);
        maxX = first ? line.x + line.width : std::max(maxX, line.x + line.width);
        first = false;
    }
    return {(p.left + minX) / kDesignPixelsPerUnit, (p.top - m->height) / kDesignPixelsPerUnit, (maxX - minX) / kDesignPixelsPerUnit,
            m->height / kDesignPixelsPerUnit};
}

bool TextLabel::WhollyOffScreen(const RenderContext& context, const TextLayoutResult& layout, float scale) {
    if (layout.lines.empty() || !context.IsAxisAligned(GetTransform())) return false;
    // The lines' box, a line's height wider on every side for glyphs that reach past it.
    const Placement p = Place(layout, scale);
    float minX = layout.lines.front().x, maxX = minX;
    for (const auto& line : layout.lines) {
        minX = std::min(minX, line.x);
        maxX = std::max(maxX, line.x + line.width);
    }
    const float margin = static_cast<float>(std::max(layout.pixelSize, 1)) / scale;
    const float left = p.left + minX / scale - margin, right = p.left + maxX / scale + margin;
    const float bottom = p.top - layout.height / scale - margin, top = p.top + margin;
    const Rect local{left / kDesignPixelsPerUnit, bottom / kDesignPixelsPerUnit, (right - left) / kDesignPixelsPerUnit,
                     (top - bottom) / kDesignPixelsPerUnit};
    return !context.VisiblePart(GetTransform(), local);
}

void TextLabel::Render(RenderContext& context) {
    AdoptServices(context);
    if (context.Ahead() || text_.empty() || maxVisible_ <= 0) return;
    Fonts* fonts = GetFonts();
    if (!fonts) return;
    const Color color = GetColor();
    // Written this way round so that a NaN alpha leaves too.
    if (!(color.a > 0.0f)) return;

    // Rasterised at the camera's scale, so text stays sharp on larger screens; the object's own scale
    // stretches the picture (press animations would otherwise redraw it every frame).
    float scale = std::round(context.PixelsPerUnit() / kDesignPixelsPerUnit * 100.0f) / 100.0f;
    // Rounding to hundredths lets small zoom changes share a layout (150.3 pixels per unit gives
    // 1.5). The limits bound the size of the picture; beyond them it is stretched or shrunk when
    // drawn.
    scale = std::clamp(scale, 0.1f, 8.0f);
    const TextLayoutResult* layout = nullptr;
    if (std::fabs(scale - 1.0f) > 0.001f) {
        // Only the layout drawn is made; the design-scale one waits until something measures the label.
        SpriteCollections* sprites = GetCollections();
        if (scaled_ && scaled_->hasSprites && sprites && sprites->Generation() != scaledAtlasGeneration_) Changed();
        if (!scaled_ || scaledVersion_ != version_ || scaledScale_ != scale) {
            auto face = ResolveFace(*fonts);
            if (!face) return;
            scaled_ = Fit(*fonts, *face, scale).layout;
            scaledVersion_ = version_;
            scaledScale_ = scale;
            if (sprites) scaledAtlasGeneration_ = sprites->Generation();
        }
        layout = &*scaled_;
    } else {
        layout = Metrics();
    }
    if (!layout || layout->lines.empty()) return;

    // Set before the off-screen test, so a culled label still reports its layout. It points into
    // scaled_ or metrics_ and owns nothing.
    drawn_ = layout;
    if (WhollyOffScreen(context, *layout, scale)) return;
    // Tag colours and sprites are baked in; so is the label's colour on a software renderer, where tinting
    // costs more per frame than drawing the picture again when the colour changes.
    const bool bake = layout->hasInlineColors || layout->hasSprites || context.SoftwareRenderer();
    // Limits past the end give the same key: with 12 characters, 50 and 99999 both become 12 and
    // reuse the picture.
    RasterKey key{version_, scale, std::min(maxVisible_, layout->characterCount), std::nullopt};
    // Alpha is left out of the baked colour and applied as tint, so a fade does not rasterise
    // again.
    if (bake) key.baked = Color{color.r, color.g, color.b, 1.0f};
    if (!(key == rasterKey_) || !raster_.texture) {
        raster_ = RasteriseText(*layout, *fonts, key.visible, key.baked, GetCollections());
        rasterKey_ = key;
        ++rasterCount_;
    }
    if (!raster_.texture || raster_.texture->Empty()) return;

    const Placement p = Place(*layout, scale);
    QuadPiece piece;
    piece.min.x = (p.left + raster_.left / scale) / kDesignPixelsPerUnit;
    piece.max.x = piece.min.x + static_cast<float>(raster_.texture->Width()) / scale / kDesignPixelsPerUnit;
    // The picture's top counts downwards from the layout's, hence the minus: -6 at scale 2 lifts
    // the edge by 3 design pixels.
    piece.max.y = (p.top - raster_.top / scale) / kDesignPixelsPerUnit;
    piece.min.y = piece.max.y - static_cast<float>(raster_.texture->Height()) / scale / kDesignPixelsPerUnit;
    const Color tint = bake ? Color{1, 1, 1, color.a} : color;
    context.DrawPieces(*raster_.texture, std::span<const QuadPiece>(&piece, 1), GetTransform(), tint);
}

// drawn_ may point into scaled_, so it is cleared with it.
void TextLabel::OnDestroy() {
    raster_ = {};
    scaled_.reset();
    drawn_ = nullptr;
}

}  // namespace platform
