#pragma once
// A timed logo routine of a load screen (a plane, a frame of tapes that snaps open, lights, curtains); no
// code of the app starts it. StartAnim runs it; IsAnimationFinished is set at its end.

#include "platform/Component.h"
#include "platform/Handle.h"

namespace platform {
class GameObject;
class Sprite;
class TweenEngine;
}  // namespace platform

namespace framework {

class LogoSwitcher : public platform::Component {
public:
    struct Parts {
        platform::GameObject* logoAeroplan = nullptr;
        platform::GameObject* loadScreenFull = nullptr;
        platform::GameObject* tapeU = nullptr;
        platform::GameObject* tapeL = nullptr;
        platform::GameObject* tapeR = nullptr;
        platform::GameObject* verta = nullptr;
        platform::GameObject* loading = nullptr;
        platform::GameObject* loadingTxt = nullptr;
        platform::GameObject* lowerLights = nullptr;
        platform::GameObject* logoTrossels = nullptr;
        platform::Sprite* light = nullptr;
        platform::Sprite* dark = nullptr;
        platform::GameObject* curtainL = nullptr;
        platform::GameObject* curtainR = nullptr;
    };

    void Inject(platform::Container& container) override;
    void SetParts(const Parts& parts) { _parts = parts; }

    void StartAnim();
    bool IsAnimationFinished = false;

private:
    void Step(int step);

    platform::TweenEngine* _tweens = nullptr;
    Parts _parts;
};

}  // namespace framework
