/*
 * Implements handles to tweens and sequences whose state lives in a Core that the handles refer to
 * only weakly. Methods lock the Core first; once it is gone, queries give a neutral value and
 * changes do nothing, so a handle may outlive its tween. Option setters return the handle for
 * chaining, and the sequence methods work out a start time and leave the placing to tween_detail.
 */
#include "platform/Tween.h"

#include <cmath>

#include "platform/TweenCore.h"

namespace platform {

using tween_detail::Core;

// A Core that still exists but has ended or expired counts as dead.
bool TweenRef::IsAlive() const {
    auto core = core_.lock();
    return core && !core->ended && !tween_detail::IsExpired(*core);
}

bool TweenRef::IsPlaying() const {
    // core is locked before IsAlive runs, so it cannot vanish between the two tests; if it was
    // already null, IsAlive is false and core is not read.
    auto core = core_.lock();
    return IsAlive() && !core->paused;
}

bool TweenRef::IsPaused() const {
    auto core = core_.lock();
    return IsAlive() && core->paused;
}

bool TweenRef::HasStarted() const {
    auto core = core_.lock();
    return core && core->started;
}

bool TweenRef::IsNested() const {
    auto core = core_.lock();
    return core && core->nested;
}

// Gives 0 while speedBased is set, as the duration is worked out from the speed only at the start.
double TweenRef::Duration() const {
    auto core = core_.lock();
    return core && !core->speedBased ? core->duration : 0.0;
}

double TweenRef::Elapsed() const {
    auto core = core_.lock();
    return core ? core->elapsed : 0.0;
}

int TweenRef::CompletedLoops() const {
    auto core = core_.lock();
    return core ? core->stepsDone : 0;
}

const void* TweenRef::Target() const {
    auto core = core_.lock();
    return core ? core->target : nullptr;
}

TweenAction TweenRef::CompletionAction() const {
    auto core = core_.lock();
    return core ? core->onComplete : TweenAction{};
}

// The lock keeps the Core in existence until Finish returns.
void TweenRef::Kill(bool complete) {
    if (auto core = core_.lock()) tween_detail::Finish(*core, complete);
}

// Does nothing for a tween inside a sequence, which cannot be paused alone.
void TweenRef::Pause() {
    if (auto core = core_.lock(); core && !core->nested) core->paused = true;
}

void TweenRef::Play() {
    if (auto core = core_.lock(); core && !core->nested) core->paused = false;
}

template <class Self>
Self& TweenOptions<Self>::SetDelay(double seconds) {
    // Negative, infinite and NaN delays all become 0.
    if (auto core = core_.lock()) core->delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
    return Me();
}

template <class Self>
Self& TweenOptions<Self>::SetLoops(int count, LoopType type) {
    if (auto core = core_.lock()) {
        // Any negative count is folded into the one endless value, while 0 is stored as given.
        core->loops = count < 0 ? kEndlessLoops : count;
        // Inside a sequence a tween plays its loops once per pass of the sequence.
        if (core->nested && core->loops < 0) core->loops = 1;
        // A sequence has no single value to carry on from.
        core->loopType = core->isSequence && type == LoopType::Incremental ? LoopType::Restart : type;
    }
    return Me();
}

template <class Self>
Self& TweenOptions<Self>::SetUnscaled(bool unscaled) {
    if (auto core = core_.lock()) core->unscaled = unscaled;
    return Me();
}

template <class Self>
Self& TweenOptions<Self>::SetTarget(const void* target) {
    if (auto core = core_.lock()) core->target = target;
    return Me();
}

template <class Self>
Self& TweenOptions<Self>::SetLiveness(std::weak_ptr<void> token) {
    if (auto core = core_.lock()) {
        core->liveness = std::move(token);
        // Kept apart from the token, because an empty weak_ptr looks just like an expired one.
        core->hasLiveness = true;
    }
    return Me();
}

template <class Self>
Self& TweenOptions<Self>::OnStart(TweenAction action) {
    if (auto core = core_.lock()) core->onStart = std::move(action);
    return Me();
}

template <class Self>
Self& TweenOptions<Self>::OnUpdate(TweenAction action) {
    if (auto core = core_.lock()) core->onUpdate = std::move(action);
    return Me();
}

template <class Self>
Self& TweenOptions<Self>::OnStepComplete(TweenAction action) {
    if (auto core = core_.lock()) core->onStepComplete = std::move(action);
    return Me();
}

template <class Self>
Self& TweenOptions<Self>::OnComplete(TweenAction action) {
    if (auto core = core_.lock()) core->onComplete = std::move(action);
    return Me();
}

template <class Self>
Self& TweenOptions<Self>::OnKill(TweenAction action) {
    if (auto core = core_.lock()) core->onKill = std::move(action);
    return Me();
}

// The setters are templates defined in this source file, so these lines create the code other
// files link to; another handle type would need its own line.
template class TweenOptions<Tween>;
template class TweenOptions<Sequence>;

// Both handles then refer to the same Core, which lets a sequence be placed inside another like a
// tween.
Tween::Tween(const Sequence& sequence) : TweenOptions(sequence.core_) {}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    if (auto core = core_.lock()) {
        core->ease = ease;
        core->overshoot = overshoot;
    }
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    // Only before the start: the duration is worked out from the speed then.
    if (auto core = core_.lock(); core && !core->started && !core->nested && !core->isSequence) core->speedBased = speedBased;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    // Ignored once the tween has started.
    if (auto core = core_.lock(); core && !core->started) core->relative = relative;
    return *this;
}

// Passes the current duration as the start time, so the tween begins where the sequence ends so
// far.
Sequence& Sequence::Append(const Tween& tween) {
    if (auto core = core_.lock()) (void)tween_detail::AddToSequence(*core, tween.core_.lock(), core->duration);
    return *this;
}

// Starts at lastStart instead of the end, so the tween doesn't wait for what is already there to
// finish.
Sequence& Sequence::Join(const Tween& tween) {
    if (auto core = core_.lock()) (void)tween_detail::AddToSequence(*core, tween.core_.lock(), core->lastStart);
    return *this;
}

Sequence& Sequence::Insert(double at, const Tween& tween) {
    if (auto core = core_.lock()) (void)tween_detail::AddToSequence(*core, tween.core_.lock(), at);
    return *this;
}

Sequence& Sequence::AppendCallback(TweenAction action) {
    if (auto core = core_.lock()) (void)tween_detail::AddCallbackToSequence(*core, std::move(action), core->duration);
    return *this;
}

Sequence& Sequence::InsertCallback(double at, TweenAction action) {
    if (auto core = core_.lock()) (void)tween_detail::AddCallbackToSequence(*core, std::move(action), at);
    return *this;
}

// Only the duration grows, and the next Append uses it as its start: after 2 seconds, an interval
// of 0.5 places the next tween at 2.5. Ignored once the sequence has started, ended or been
// nested.
Sequence& Sequence::AppendInterval(double seconds) {
    if (auto core = core_.lock(); core && !core->started && !core->ended && !core->nested && std::isfinite(seconds) && seconds > 0)
        core->duration += seconds;
    return *this;
}

}  // namespace platform
