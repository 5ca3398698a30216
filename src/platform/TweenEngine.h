#pragma once
// Holds every live tween and advances them once per frame. Everything runs on the main thread; callbacks
// may start, kill or complete any tween, their own included. A tween made during a step starts moving on
// the next one.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Easing.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Tween.h"

namespace platform {

class World;

class TweenEngine {
public:
    TweenEngine();
    // Live tweens end without any callback.
    ~TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // One frame: scaled tweens advance by `delta`, unscaled ones by `unscaledDelta`.
    void Update(double delta, double unscaledDelta);
    void Update(double delta) { Update(delta, delta); }
    // Advances with the world's frame times after its per-frame hooks and timed steps (AfterUpdate).
    void AttachTo(World& world);
    void Detach();

    // A float from its current value (read when the tween starts) to `to`.
    Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, double seconds);
    // A float between two fixed values.
    Tween Value(float from, float to, double seconds, std::function<void(float)> setter);
    // An integer, rounded to the nearest at each step.
    Tween ToInt(std::function<int()> getter, std::function<void(int)> setter, int to, double seconds);
    Tween ToVec3(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 to, double seconds);
    // Anything else that can say what it animates.
    Tween Custom(TweenTrack track, double seconds);
    Sequence NewSequence();

    // Ends every tween (and every sequence holding a tween) made for `target`; the count ended.
    int KillTarget(const void* target, bool complete = false);
    int KillAll(bool complete = false);
    [[nodiscard]] bool IsTweening(const void* target) const;
    // Tweens and sequences on the engine's own list that are still alive.
    [[nodiscard]] std::size_t Count() const;

    // The ease given to new tweens.
    void SetDefaultEase(Ease ease) { defaultEase_ = ease; }
    [[nodiscard]] Ease DefaultEase() const { return defaultEase_; }

private:
    std::shared_ptr<tween_detail::Core> Add(std::shared_ptr<tween_detail::Core> core);
    template <class Pick>
    int FinishWhere(Pick pick, bool complete);

    std::vector<std::shared_ptr<tween_detail::Core>> live_;
    Ease defaultEase_ = Ease::OutQuad;
    bool updating_ = false;
    Subscription frameHook_;
};

}  // namespace platform
