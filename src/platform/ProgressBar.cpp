/*
 * Keeps a clamped value and shows it by clipping, widening or scaling a fill sprite. Changes of
 * value, fill or full width all end in Apply(), which sets the fill from the stored value, so they
 * may come in whatever order.
 */
#include "platform/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/SlicedSprite.h"

namespace platform {

void ProgressBar::SetValue(float value) {
    // A NaN would pass through the clamp and never equal the stored value, so each call would
    // count as a change.
    if (std::isnan(value)) value = 0;
    value = Clamp01(value);
    if (value == value_) return;
    value_ = value;
    // The fill is updated before the event, so listeners find the bar already showing the new
    // value.
    Apply();
    ValueChanged.Raise(value_);
}

void ProgressBar::SetFill(Sprite& fill, FillMode mode) {
    fill_ = Component::MakeHandle(fill);
    mode_ = mode;
    if (mode == FillMode::SlicedWidth) {
        if (auto* sliced = dynamic_cast<SlicedSprite*>(&fill)) {
            // Only a width not yet known is read from the sprite: setting an already narrowed fill
            // again must not make its present width the full one.
            if (fullWidth_ <= 0) fullWidth_ = sliced->Dimensions().x;
            // Grows from the left edge.
            const Vec2 pivot = sliced->Pivot();
            // With the pivot at the left edge, a change of width moves only the right edge.
            sliced->SetPivot(Vec2{0.0f, pivot.y});
        } else {
            mode_ = FillMode::Clip;  // only a sliced sprite has a width of its own
        }
    } else if (mode == FillMode::Scale) {
        const Vec2 pivot = fill.Pivot();
        fill.SetPivot(Vec2{0.0f, pivot.y});
    }
    Apply();
}

void ProgressBar::SetBackground(SlicedSprite& background) { background_ = Component::MakeHandle<Sprite>(background); }

SlicedSprite* ProgressBar::Background() const { return dynamic_cast<SlicedSprite*>(background_.Get()); }

void ProgressBar::Apply() {
    Sprite* fill = fill_.Get();
    // Without a fill the value is merely stored; SetFill() applies it later.
    if (!fill) return;
    switch (mode_) {
        case FillMode::Clip:
            fill->SetClip(Rect{0, 0, value_, 1});
            break;
        case FillMode::SlicedWidth:
            if (auto* sliced = dynamic_cast<SlicedSprite*>(fill)) {
                // The height is read back to be kept. A full width of 200 gives 50 at value 0.25
                // and 0.001 at value 0.
                const Vec2 d = sliced->Dimensions();
                // A zero width would mean "the frame's own width"; a sliver draws nothing instead.
                sliced->SetDimensions({std::max(fullWidth_ * value_, 1e-3f), d.y});
            }
            break;
        case FillMode::Scale: {
            Transform& t = fill->GetTransform();
            Vec3 s = t.LocalScale();
            // Only x follows the value; y and z keep what the object had.
            s.x = value_;
            t.SetLocalScale(s);
            break;
        }
    }
}

ProgressBar& ProgressBar::Create(GameObject& parent, const std::string& atlas, const std::string& background, const std::string& fill,
                                 float widthPixels, float heightPixels, FillMode mode) {
    auto& bgObject = parent.CreateChild("Background");
    auto& bg = bgObject.AddComponent<SlicedSprite>(atlas, background, Vec2{widthPixels, heightPixels});
    auto& fillObject = parent.CreateChild("Fill");
    auto& fillSprite = fillObject.AddComponent<SlicedSprite>(atlas, fill, Vec2{widthPixels, heightPixels});
    fillSprite.SetSortingOrder(bg.SortingOrder() + 1);
    auto& bar = parent.AddComponent<ProgressBar>();
    bar.SetBackground(bg);
    // Set before SetFill(), which keeps a positive full width and applies the value at once: a new
    // bar starts at 0, so a sliced fill is already narrowed when this returns.
    bar.fullWidth_ = widthPixels;
    bar.SetFill(fillSprite, mode);
    // The fill grows from the bar's left edge.
    if (mode != FillMode::Clip) fillObject.GetTransform().SetLocalPosition({-widthPixels / 200.0f, 0, 0});
    return bar;
}

}  // namespace platform
