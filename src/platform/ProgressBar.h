#pragma once
// A progress bar: a value from 0 to 1 shown by a fill sprite that is clipped, widened (a sliced sprite)
// or scaled along x to the value, usually over a sliced background sprite.

#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"

namespace platform {

class GameObject;
class SlicedSprite;
class Sprite;

class ProgressBar : public Component {
public:
    enum class FillMode {
        Clip,         // the fill keeps its size and shows its left part
        SlicedWidth,  // a sliced fill grows from its left edge (its pivot moves there) to the value times the full width
        Scale,        // the fill's object is scaled along x (its pivot moves to its left edge)
    };

    // Values outside 0..1 are clamped; a value that is not a number counts as 0.
    void SetValue(float value);
    [[nodiscard]] float Value() const { return value_; }

    void SetFill(Sprite& fill, FillMode mode = FillMode::Clip);
    void SetBackground(SlicedSprite& background);
    [[nodiscard]] Sprite* Fill() const { return fill_.Get(); }
    [[nodiscard]] SlicedSprite* Background() const;
    [[nodiscard]] FillMode Mode() const { return mode_; }
    // The fill's width at value 1, in pixels, for SlicedWidth (its dimensions when it was set).
    void SetFullWidth(float pixels) { fullWidth_ = pixels; Apply(); }
    [[nodiscard]] float FullWidth() const { return fullWidth_; }

    // A background and a fill of one atlas as two children ("Background", "Fill") of `parent`.
    static ProgressBar& Create(GameObject& parent, const std::string& atlas, const std::string& background, const std::string& fill,
                               float widthPixels, float heightPixels, FillMode mode = FillMode::SlicedWidth);

    // Raised with the new value whenever it changes.
    Event<float> ValueChanged;

protected:
    void Awake() override { Apply(); }

private:
    void Apply();

    float value_ = 0;
    Handle<Sprite> fill_;
    Handle<Sprite> background_;
    FillMode mode_ = FillMode::Clip;
    float fullWidth_ = 0;
};

}  // namespace platform
