#pragma once
// The logo animation, offered at every visit to the logo scene: 0.1 s after it shows, the animator gets the
// trigger "showLogo" and the sprite animation plays "Circle"; the window ends `_logoDelay` seconds later
// and its animator's object goes.

#include "framework/ui/logo/AbstractLogoWindow.h"
#include "platform/Handle.h"

namespace platform {
class Animator;
class SpriteAnimator;
}  // namespace platform

namespace framework {

class WindowLogoAnimation : public AbstractLogoWindow {
public:
    static constexpr double kTriggerDelay = 0.1;
    static constexpr const char* kShowTrigger = "showLogo";
    static constexpr const char* kCircleClip = "Circle";

    // Scene data.
    void Setup(platform::Animator* mainAnimation, platform::SpriteAnimator* spriteAnimation, double logoDelay);

    [[nodiscard]] bool NeedToShow() const override { return true; }
    void Show() override;
    void Hide() override {}

private:
    platform::Handle<platform::Animator> _mainAnimation;
    platform::Handle<platform::SpriteAnimator> _spriteAnimation;
    double _logoDelay = 3.0;
};

}  // namespace framework
