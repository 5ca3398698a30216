#pragma once
// A popup whose panel slides in from below and back out, with optional sounds.

#include "framework/ui/AbstractPopupScreen.h"
#include "platform/Easing.h"
#include "platform/Math.h"

namespace framework {

class SoundManager;

class PopupScreenWindow : public AbstractPopupScreen {
public:
    static constexpr const char* kShowSound = "ui_popupShow";
    static constexpr const char* kHideSound = "ui_popupHide";

    void Inject(platform::Container& container) override;

    // Template data.
    void SetWindow(platform::GameObject* window);
    [[nodiscard]] platform::GameObject* Window() const { return window_.Get(); }
    platform::Vec3 _showedPos{0, 0, 0};
    platform::Ease _showEase = platform::Ease::OutBack;
    float _showTime = 0.2f;
    platform::Vec3 _hiddenPos{0, -20.48f, 0};
    platform::Ease _hideEase = platform::Ease::InBack;
    float _hideTime = 0.2f;
    bool _isShowSound = false;
    bool _isHideSound = false;

protected:
    // The creation hook: the panel waits below the screen.
    void Awake() override;
    void OnShow(Callback callback) override;
    void OnHide(Callback callback) override;
    void StopAnimations() override;

    void PlaySound(const char* key);
    [[nodiscard]] SoundManager* Sounds() const { return _soundManager; }

private:
    void Slide(platform::Vec3 to, platform::Ease ease, float seconds, Callback callback);

    SoundManager* _soundManager = nullptr;
    platform::Handle<platform::GameObject> window_;
    platform::Tween slide_;
};

// A window that is asked before it closes. The manager has blocked input before asking; exactly one of the
// two actions must follow. This class lets the popup close; a popup that asks the user overrides it.
class PopupScreenWindowWithCloseConfirmation : public PopupScreenWindow {
public:
    virtual void AskToClosePopup(Callback onSuccess, Callback onFailed);
};

}  // namespace framework
