#pragma once
// A scene's cross-promotion icon: asked once at the scene's start, it shows itself when its placement is
// available and its picture is cached, pops in, and then shakes every 10.5 s until the scene ends. A tap
// goes to the placement (the store page behind the parental gate).

#include "framework/ICrosspromoIconButton.h"
#include "framework/ui/AbstractButton.h"
#include "platform/Handle.h"
#include "platform/Tween.h"
#include "pymo/PymoEnums.h"

namespace platform {
class GameObject;
class Sprite;
class TexturedQuad;
class TweenEngine;
}  // namespace platform

namespace pymo::crosspromo {

class CrosspromoController;
class CrosspromoLoadManager;

class BaseCrosspromoIconButton : public framework::AbstractButton, public framework::ICrosspromoIconButton {
public:
    static constexpr float ShakeOffset = 0.1f;

    struct Parts {
        CrosspromoIconType iconType = CrosspromoIconType::Small;
        float scale = 2;  // the icon's width in world units
        platform::TexturedQuad* iconSprite = nullptr;
        platform::Sprite* bgSprite = nullptr;
    };

    void Inject(platform::Container& container) override;
    // Scene data.
    void SetParts(const Parts& parts);

    void CheckForShow() override;
    [[nodiscard]] virtual bool IsReadyToShow();
    [[nodiscard]] bool LoadSprite();
    // Shows the button; the pop-in.
    virtual platform::Sequence Show();
    void ShakeAnim();

    // The uniform scale that makes a picture `pixelWidth` pixels wide `scale` world units wide.
    [[nodiscard]] static float ScaleFor(float scale, float pixelWidth);

protected:
    void ButtonAction() override;
    void OnDestroy() override;

    CrosspromoController* _crosspromoController = nullptr;
    CrosspromoLoadManager* _crosspromoLoadManager = nullptr;
    platform::TweenEngine* _tweens = nullptr;
    CrosspromoIconType _iconType = CrosspromoIconType::Small;
    float _scale = 2;
    platform::Handle<platform::TexturedQuad> _iconSprite;
    platform::Handle<platform::Sprite> _bgSprite;
    platform::Sequence _showSequence;
    platform::Sequence _shakeSequence;
};

class SmallIconButton final : public BaseCrosspromoIconButton {
public:
    // Scene data: what the icon takes the place of, hidden while it shows.
    void SetReplacedObject(platform::GameObject* replaced);
    platform::Sequence Show() override;

private:
    platform::Handle<platform::GameObject> _replacedObject;
};

}  // namespace pymo::crosspromo
