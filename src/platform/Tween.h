#pragma once
// Handles to the tweens of a TweenEngine. A handle is a small value: copy it freely; it never owns the tween
// and reads as dead once the tween has completed, been killed or lost its target. Every call on a dead
// handle does nothing.
//
// Callbacks: OnStart once the delay is over (after the start value was read), OnUpdate after every step,
// OnStepComplete at the end of each loop, OnComplete at the natural end (or Complete / Kill(true)), OnKill
// whenever the tween ends, completed or not. A tween whose liveness token expired ends silently: no
// callback runs and nothing more is written.

#include <functional>
#include <memory>

#include "platform/Easing.h"
#include "platform/EnumNames.h"

namespace platform {

namespace tween_detail {
struct Core;
}

enum class LoopType {
    Restart,      // each loop starts again from the start value
    Yoyo,         // every other loop runs backwards
    Incremental,  // each loop goes on from where the last one ended
};

template <>
struct EnumTraits<LoopType> {
    static constexpr EnumMember<LoopType> members[] = {
        {LoopType::Restart, "Restart"}, {LoopType::Yoyo, "Yoyo"}, {LoopType::Incremental, "Incremental"}};
};

// Loop count meaning "until killed".
inline constexpr int kEndlessLoops = -1;

using TweenAction = std::function<void()>;

// What a tween animates. `begin` reads the start value when the tween starts (after its delay; `relative`
// says the end value is an offset from it); `apply` writes the value for an eased progress, `cycle` being
// the number of finished loops of an incremental tween (0 otherwise); `distance` (optional) measures start
// to end for speed-based tweens, read right after `begin`.
struct TweenTrack {
    std::function<void(bool relative)> begin;
    std::function<void(float eased, int cycle)> apply;
    std::function<float()> distance;
};

class Sequence;

// State and control common to tweens and sequences.
class TweenRef {
public:
    [[nodiscard]] bool IsAlive() const;
    // Alive and not paused (a tween waiting out its delay is playing).
    [[nodiscard]] bool IsPlaying() const;
    [[nodiscard]] bool IsPaused() const;
    [[nodiscard]] bool HasStarted() const;
    // Part of a sequence, which then controls it: Kill, Complete, Pause and Play on it do nothing.
    [[nodiscard]] bool IsNested() const;
    // Seconds of one loop (for a speed-based tween, known once it started).
    [[nodiscard]] double Duration() const;
    // Seconds run since it was made, its delay included.
    [[nodiscard]] double Elapsed() const;
    [[nodiscard]] int CompletedLoops() const;
    [[nodiscard]] const void* Target() const;
    // The current completion action, so a caller can wrap it.
    [[nodiscard]] TweenAction CompletionAction() const;

    // Ends the tween now. With `complete`, it first jumps to its end value and runs its completion (an
    // endless tween ends at the end of its current loop).
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();
    // Forgets the tween (the tween itself runs on).
    void Reset() { core_.reset(); }

    explicit operator bool() const { return IsAlive(); }
    // Same tween.
    friend bool operator==(const TweenRef& a, const TweenRef& b) {
        return !a.core_.owner_before(b.core_) && !b.core_.owner_before(a.core_);
    }

protected:
    TweenRef() = default;
    explicit TweenRef(std::weak_ptr<tween_detail::Core> core) : core_(std::move(core)) {}
    std::weak_ptr<tween_detail::Core> core_;

    friend class TweenEngine;
    friend class Tween;
    friend class Sequence;
};

// The chainable settings, returning the handle's own type.
template <class Self>
class TweenOptions : public TweenRef {
public:
    Self& SetDelay(double seconds);
    // `count` loops (kEndlessLoops: forever; 0 counts as 1).
    Self& SetLoops(int count, LoopType type = LoopType::Restart);
    // Advances by the unscaled frame time (runs on while the game is slowed or paused).
    Self& SetUnscaled(bool unscaled = true);
    // The key that TweenEngine::KillTarget matches.
    Self& SetTarget(const void* target);
    // The tween dies silently once this token expires.
    Self& SetLiveness(std::weak_ptr<void> token);
    Self& OnStart(TweenAction action);
    Self& OnUpdate(TweenAction action);
    Self& OnStepComplete(TweenAction action);
    Self& OnComplete(TweenAction action);
    Self& OnKill(TweenAction action);

protected:
    using TweenRef::TweenRef;
    TweenOptions() = default;

private:
    Self& Me() { return static_cast<Self&>(*this); }
};

class Tween : public TweenOptions<Tween> {
public:
    Tween() = default;
    // A sequence is a tween too (for callers that hold either).
    Tween(const Sequence& sequence);  // NOLINT(google-explicit-constructor)

    // Sequences run linearly in time and ignore the ease.
    Tween& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
    // The tween's seconds become units per second: duration = distance / speed, measured when it starts.
    Tween& SetSpeedBased(bool speedBased = true);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);

private:
    friend class TweenEngine;
    friend class Sequence;
    explicit Tween(std::weak_ptr<tween_detail::Core> core) : TweenOptions(std::move(core)) {}
};

// Tweens and callbacks laid out on one time line. A tween added to a sequence leaves the engine's own list
// and plays when the sequence reaches it (it reads its start value then). A tween that already started, is
// dead, is in another sequence or would contain this sequence is not added.
class Sequence : public TweenOptions<Sequence> {
public:
    Sequence() = default;

    // At the end of the time line.
    Sequence& Append(const Tween& tween);
    // At the start of the last tween appended, joined or inserted (at 0 when there is none).
    Sequence& Join(const Tween& tween);
    Sequence& Insert(double at, const Tween& tween);
    Sequence& AppendCallback(TweenAction action);
    Sequence& InsertCallback(double at, TweenAction action);
    Sequence& AppendInterval(double seconds);

private:
    friend class TweenEngine;
    friend class Tween;
    explicit Sequence(std::weak_ptr<tween_detail::Core> core) : TweenOptions(std::move(core)) {}
};

extern template class TweenOptions<Tween>;
extern template class TweenOptions<Sequence>;

}  // namespace platform
