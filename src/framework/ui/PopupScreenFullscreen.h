#pragma once
// A full-screen popup: its background fades in, then its elements grow in; on hide the elements shrink,
// then the background fades out. Each half takes half of the show or hide time.

#include <vector>

#include "framework/ui/AbstractPopupScreen.h"

namespace framework {

class UniversalSprite;

class PopupScreenFullscreen : public AbstractPopupScreen {
public:
    // Template data.
    void SetMainBackground(UniversalSprite* background);
    [[nodiscard]] UniversalSprite* MainBackground() const { return mainBG_.Get(); }
    void AddElement(platform::GameObject& element);
    float bgAlphaValue = 1.0f;
    float showTime = 0.4f;
    float hideTime = 0.2f;

protected:
    // The creation hook: the background starts transparent.
    void Awake() override;
    void OnShow(Callback callback) override;
    void OnHide(Callback callback) override;
    void StopAnimations() override;

    // The timed show and hide routines.
    virtual void OnShowCoroutine(Callback callback);
    virtual void OnHideCoroutine(Callback callback);

    void FadeBackground(float alpha, float seconds);
    void ScaleElements(platform::Vec3 to, float seconds);
    void SetElementsScale(platform::Vec3 scale);
    // Runs `then` after `seconds` on this popup's own steps (ended with the popup).
    void Wait(float seconds, Callback then);
    void KeepTween(platform::Tween tween) { tweens_.push_back(tween); }
    [[nodiscard]] const std::vector<platform::Handle<platform::GameObject>>& Elements() const { return _elems; }

private:
    platform::Handle<UniversalSprite> mainBG_;
    std::vector<platform::Handle<platform::GameObject>> _elems;
    std::vector<platform::Tween> tweens_;
};

}  // namespace framework
