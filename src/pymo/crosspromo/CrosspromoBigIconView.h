#pragma once
// The big-icon gift screen: a gift that opens by itself after three taps (the child's and three automatic
// ones at 3, 3.5 and 4 s share the count), then shows the promoted app's icon with its description, a
// download button and a close button.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Tween.h"
#include "pymo/crosspromo/CrosspromoAdViews.h"

namespace framework {
class ILocalizationController;
}

namespace platform {
class GameObject;
class TextLabel;
class TexturedQuad;
class Transform;
}  // namespace platform

namespace pymo::crosspromo {

class CrosspromoActionButton;

// The gift's own states, played by triggers: "reset" (closed, still), "react" (a wobble), "open" (it
// bursts away).
class CrosspromoGiftAnimator final : public platform::Component {
public:
    static constexpr const char* kOpen = "open";
    static constexpr const char* kReact = "react";
    static constexpr const char* kReset = "reset";

    void Inject(platform::Container& container) override;
    void SetTrigger(std::string_view trigger);
    [[nodiscard]] const std::string& LastTrigger() const { return _lastTrigger; }

private:
    platform::TweenEngine* _tweens = nullptr;
    std::string _lastTrigger;
};

// A burst of sparks flying out from the centre.
class CrosspromoSparkles final : public platform::Component {
public:
    void Inject(platform::Container& container) override;
    // Scene data: the sparks, laid out at the centre.
    void SetSparks(std::vector<platform::GameObject*> sparks, float reach);
    void Play();
    [[nodiscard]] int PlayCount() const { return _plays; }

private:
    platform::TweenEngine* _tweens = nullptr;
    std::vector<platform::Handle<platform::GameObject>> _sparks;
    float _reach = 3;
    int _plays = 0;
};

class CrosspromoBigIconShowAnimation final : public platform::Component {
public:
    struct Parts {
        CrosspromoGiftAnimator* giftAnimator = nullptr;
        CrosspromoSparkles* openFx = nullptr;
        platform::GameObject* iconParent = nullptr;
        std::vector<platform::GameObject*> stars;
        platform::GameObject* buttonDownload = nullptr;
        platform::GameObject* buttonClose = nullptr;
    };

    void Inject(platform::Container& container) override;
    void SetParts(const Parts& parts);

    void Reset();
    // Plays the opening; `done` runs once the close button has come in.
    void OpenGift(std::function<void()> done);
    void GiftOpen() { OpenGift({}); }
    void GiftReact();
    [[nodiscard]] bool IsPulsing() const { return _buttonSequence.IsAlive(); }

private:
    void StartPulse();
    void KillAll();
    [[nodiscard]] platform::GameObject* Object(const platform::Handle<platform::GameObject>& handle) const { return handle.Get(); }

    platform::TweenEngine* _tweens = nullptr;
    platform::Handle<CrosspromoGiftAnimator> _giftAnimator;
    platform::Handle<CrosspromoSparkles> _openFx;
    platform::Handle<platform::GameObject> _iconParent;
    std::vector<platform::Handle<platform::GameObject>> _stars;
    platform::Handle<platform::GameObject> _buttonDownload;
    platform::Handle<platform::GameObject> _buttonClose;
    platform::Sequence _opening;
    platform::Sequence _buttonSequence;
};

class CrosspromoBigIconView final : public AbstractCrosspromoAdView {
public:
    static constexpr int kTapsToOpen = 3;
    static constexpr double kAutoTapTimes[kTapsToOpen] = {3.0, 3.5, 4.0};

    struct Parts {
        CrosspromoBigIconShowAnimation* animation = nullptr;
        CrosspromoActionButton* button = nullptr;  // the gift, then the icon
        CrosspromoActionButton* downloadButton = nullptr;
        CrosspromoActionButton* closeButton = nullptr;
        platform::TexturedQuad* image = nullptr;
        platform::Vec2 imageBox{1, 1};
        platform::TextLabel* label = nullptr;
    };

    void Inject(platform::Container& container) override;
    void SetParts(const Parts& parts);

    void ShowBigIcon(std::shared_ptr<platform::Texture> picture, const std::string& description, std::function<void()> clickCallback,
                     std::function<void()> closeCallback);
    void BackButtonAction() override { CloseClick(); }
    void Hide() override;
    void Click() override;

    void OpenGiftClick();
    void TransitionClick();
    void CloseClick();
    // The close action alone (the canvas's HideBigIcon).
    void RunCloseCallback();

    [[nodiscard]] bool Opened() const { return _opened; }
    [[nodiscard]] int ClickCounter() const { return _clickCounter; }
    [[nodiscard]] CrosspromoActionButton* Button() const { return _button.Get(); }

private:

    framework::ILocalizationController* _localizationController = nullptr;
    platform::Handle<CrosspromoBigIconShowAnimation> _animation;
    platform::Handle<CrosspromoActionButton> _button;
    platform::Handle<platform::TexturedQuad> _image;
    platform::Vec2 _imageBox{1, 1};
    platform::Handle<platform::TextLabel> _label;
    std::function<void()> _clickCallback;
    std::function<void()> _closeCallback;
    bool _opened = false;
    int _clickCounter = 0;
};

}  // namespace pymo::crosspromo
