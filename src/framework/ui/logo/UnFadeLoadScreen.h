#pragma once
// The logo scene's covering screen: fully opaque from the first frame, it fades out over 1 s when its step
// runs; the step completes 1.1 s after it started and the screen's object goes.

#include <vector>

#include "framework/GameOperation.h"
#include "platform/Handle.h"

namespace platform {
class Sprite;
class TweenEngine;
}  // namespace platform

namespace framework {

class UnFadeLoadScreen : public GameOperation {
public:
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr double kCompleteAfter = 1.1;

    void Inject(platform::Container& container) override;
    // Scene data: the sprites that make up the screen.
    void SetSprites(const std::vector<platform::Sprite*>& sprites);

    void Execute() override;

protected:
    void Awake() override;

private:
    platform::TweenEngine* _tweens = nullptr;
    std::vector<platform::Handle<platform::Sprite>> _sprite;
};

}  // namespace framework
