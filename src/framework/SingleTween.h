#pragma once
// Keeps at most one tween running: starting another kills the one before (its completion does not run).

#include <memory>

#include "platform/Tween.h"

namespace framework {

class SingleTween {
public:
    SingleTween() = default;
    SingleTween(const SingleTween&) = delete;
    SingleTween& operator=(const SingleTween&) = delete;

    // Takes over `tween`: its completion still runs when it ends, and then lets go of it.
    void Start(platform::Tween tween) {
        if (_cachedTween->IsAlive()) _cachedTween->Kill(false);
        *_cachedTween = tween;
        auto completion = tween.CompletionAction();
        // The holder may be gone by the time the tween completes.
        tween.OnComplete([completion, held = std::weak_ptr<platform::Tween>(_cachedTween)] {
            if (completion) completion();
            if (auto cached = held.lock()) *cached = {};
        });
    }

    [[nodiscard]] const platform::Tween& Current() const { return *_cachedTween; }

private:
    std::shared_ptr<platform::Tween> _cachedTween = std::make_shared<platform::Tween>();
};

}  // namespace framework
