#include "platform/TweenCore.h"

#include <algorithm>
#include <cmath>

namespace platform::tween_detail {
namespace {

// Frame times are sums of 1/60 s steps; this keeps a tween of whole seconds from ending a frame late.
constexpr double kTimeEpsilon = 1e-6;

int LoopCount(const Core& core) { return core.loops == 0 ? 1 : core.loops; }

struct Position {
    int loop = 0;
    float progress = 0;  // after the loop type (a yoyo's odd loops run from 1 to 0)
    bool done = false;
};

Position Locate(const Core& core, double t) {
    const double u = std::max(0.0, t - core.delay);
    const int count = LoopCount(core);
    Position p;
    double fraction = 1;
    if (core.duration <= 0) {
        // Nothing to wait for; an endless tween of no length cannot loop, so it ends too.
        p.loop = count > 0 ? count - 1 : 0;
        p.done = true;
    } else if (count > 0 && u + kTimeEpsilon >= core.duration * count) {
        p.loop = count - 1;
        p.done = true;
    } else {
        const double loops = std::floor((u + kTimeEpsilon) / core.duration);
        p.loop = static_cast<int>(std::min(loops, 2.0e9));
        fraction = std::clamp((u - p.loop * core.duration) / core.duration, 0.0, 1.0);
    }
    const bool backwards = core.loopType == LoopType::Yoyo && p.loop % 2 == 1;
    p.progress = static_cast<float>(backwards ? 1 - fraction : fraction);
    return p;
}

void Call(const TweenAction& action) {
    if (!action) return;
    TweenAction copy = action;  // the callback may replace itself
    copy();
}

// True when the step must stop: the root ended (killed from a callback, or its target went away), or this
// part's own target went away (the part is then skipped for good).
bool Gone(Core& root, Core& part) {
    if (!root.ended && IsExpired(root)) root.ended = true;
    if (root.ended) return true;
    if (!part.ended && IsExpired(part)) part.ended = true;
    return part.ended;
}

void Begin(Core& core) {
    core.started = true;
    if (core.isSequence) return;
    if (core.track.begin) core.track.begin(core.relative);
    if (core.speedBased) {
        const double speed = core.duration;
        const double distance = core.track.distance ? std::fabs(static_cast<double>(core.track.distance())) : 0.0;
        // A speed of zero would never arrive; such a tween ends at once rather than holding its target forever.
        core.duration = (speed > 0 && std::isfinite(speed) && std::isfinite(distance)) ? distance / speed : 0.0;
        core.speedBased = false;
    }
}

void KillNested(Core& sequence) {
    for (auto& item : sequence.items) {
        if (!item.tween) continue;
        Core& child = *item.tween;
        if (child.ended) continue;
        child.ended = true;
        if (IsExpired(child)) continue;
        KillNested(child);
        Call(child.onKill);
    }
}

void End(Core& core, bool completed) {
    if (core.ended) return;
    core.ended = true;
    if (IsExpired(core)) return;
    if (completed) Call(core.onComplete);
    if (IsExpired(core)) return;
    KillNested(core);
    Call(core.onKill);
}

void Render(Core& root, Core& core, double t, bool callbacks);

void PlayForward(Core& root, Core& sequence, double position, bool callbacks) {
    // Items are not added once a sequence started, so the list is stable here.
    for (auto& item : sequence.items) {
        if (position + kTimeEpsilon < item.at) break;
        if (item.tween) {
            Core& child = *item.tween;
            if (child.ended || child.doneThisLoop) continue;
            Render(root, child, position - item.at, callbacks);
        } else if (!item.fired) {
            item.fired = true;
            if (callbacks) Call(item.callback);
        }
        if (Gone(root, sequence)) return;
    }
}

void PlayBackward(Core& root, Core& sequence, double position) {
    for (auto it = sequence.items.rbegin(); it != sequence.items.rend(); ++it) {
        if (!it->tween) continue;
        Core& child = *it->tween;
        if (!child.started || child.ended) continue;
        Render(root, child, std::clamp(position - it->at, 0.0, Span(child)), false);
        if (Gone(root, sequence)) return;
    }
}

// A new forward loop: every item may fire again; with `restore`, tweens go back to their start values
// (the start values read the first time round are kept).
void Rewind(Core& sequence, bool restore) {
    sequence.sequenceLoop = 0;
    for (auto it = sequence.items.rbegin(); it != sequence.items.rend(); ++it) {
        it->fired = false;
        if (!it->tween) continue;
        Core& child = *it->tween;
        child.doneThisLoop = false;
        child.stepsDone = 0;
        if (child.isSequence) {
            Rewind(child, restore);
        } else if (restore && child.started && !child.ended && !IsExpired(child) && child.track.apply) {
            child.track.apply(EaseValue(child.ease, 0, child.overshoot), 0);
        }
    }
}

bool RunsBackwards(const Core& sequence, int loop) { return sequence.loopType == LoopType::Yoyo && loop % 2 == 1; }

void RenderSequence(Core& root, Core& sequence, const Position& p, bool callbacks) {
    // Finish each loop that ended since the last step before playing into the next.
    while (sequence.sequenceLoop < p.loop) {
        const int loop = sequence.sequenceLoop;
        if (RunsBackwards(sequence, loop))
            PlayBackward(root, sequence, 0);
        else
            PlayForward(root, sequence, sequence.duration, callbacks);
        if (Gone(root, sequence)) return;
        const bool nextForward = !RunsBackwards(sequence, loop + 1);
        if (nextForward) Rewind(sequence, sequence.loopType != LoopType::Yoyo);
        sequence.sequenceLoop = loop + 1;
    }
    const double position = static_cast<double>(p.progress) * sequence.duration;
    if (RunsBackwards(sequence, p.loop))
        PlayBackward(root, sequence, position);
    else
        PlayForward(root, sequence, position, callbacks);
}

void Render(Core& root, Core& core, double t, bool callbacks) {
    if (Gone(root, core)) return;
    if (!core.started) {
        if (t + kTimeEpsilon < core.delay) return;
        Begin(core);
        if (callbacks) {
            Call(core.onStart);
            if (Gone(root, core)) return;
        }
    }
    const Position p = Locate(core, t);
    if (core.isSequence) {
        RenderSequence(root, core, p, callbacks);
        if (Gone(root, core)) return;
    } else if (core.track.apply) {
        core.track.apply(EaseValue(core.ease, p.progress, core.overshoot), core.loopType == LoopType::Incremental ? p.loop : 0);
    }
    if (!callbacks) return;
    Call(core.onUpdate);
    if (Gone(root, core)) return;
    const int finished = p.done ? std::max(p.loop + 1, LoopCount(core)) : p.loop;
    while (core.stepsDone < finished) {
        ++core.stepsDone;
        Call(core.onStepComplete);
        if (Gone(root, core)) return;
    }
    if (!p.done) return;
    if (core.nested) {
        core.doneThisLoop = true;
        Call(core.onComplete);
    } else {
        End(core, true);
    }
}

}  // namespace

bool IsExpired(const Core& core) { return core.hasLiveness && core.liveness.expired(); }

double Span(const Core& core) { return core.delay + core.duration * std::max(1, core.loops); }

bool HasTarget(const Core& core, const void* target) {
    if (core.target == target) return true;
    for (const auto& item : core.items)
        if (item.tween && HasTarget(*item.tween, target)) return true;
    return false;
}

bool Contains(const Core& outer, const Core& inner) {
    if (&outer == &inner) return true;
    for (const auto& item : outer.items)
        if (item.tween && Contains(*item.tween, inner)) return true;
    return false;
}

void Advance(Core& core, double delta) {
    if (core.ended || core.nested || core.paused) return;
    if (IsExpired(core)) {
        EndSilently(core);
        return;
    }
    core.elapsed += delta;
    Render(core, core, core.elapsed, true);
}

void Finish(Core& core, bool complete) {
    if (core.ended || core.nested) return;
    if (IsExpired(core)) {
        EndSilently(core);
        return;
    }
    if (!complete) {
        End(core, false);
        return;
    }
    if (!core.started) {
        Begin(core);
        Call(core.onStart);
        if (Gone(core, core)) return;
    }
    // An endless tween ends with the loop it is in.
    if (core.loops < 0) core.loops = Locate(core, core.elapsed).loop + 1;
    core.elapsed = std::max(core.elapsed, core.delay + core.duration * LoopCount(core));
    Render(core, core, core.elapsed, true);
    if (!core.ended) End(core, true);
}

void EndSilently(Core& core) { core.ended = true; }

bool AddToSequence(Core& sequence, const std::shared_ptr<Core>& tween, double at) {
    if (!tween || !sequence.isSequence || sequence.ended || sequence.started || sequence.nested) return false;
    Core& child = *tween;
    if (child.ended || child.nested || child.started || child.elapsed > 0 || Contains(child, sequence)) return false;
    if (!std::isfinite(at) || at < 0) at = 0;
    child.nested = true;
    child.paused = false;
    // Its length fixes the layout: a speed-based tween is measured from the values it would start from now.
    if (child.speedBased) {
        Begin(child);
        child.started = false;
    }
    if (child.loops < 0) child.loops = 1;
    auto position = std::upper_bound(sequence.items.begin(), sequence.items.end(), at,
                                     [](double value, const SequenceItem& item) { return value < item.at; });
    SequenceItem item;
    item.at = at;
    item.tween = tween;
    sequence.items.insert(position, std::move(item));
    sequence.duration = std::max(sequence.duration, at + Span(child));
    sequence.lastStart = at;
    return true;
}

bool AddCallbackToSequence(Core& sequence, TweenAction action, double at) {
    if (!sequence.isSequence || sequence.ended || sequence.started || sequence.nested) return false;
    if (!std::isfinite(at) || at < 0) at = 0;
    auto position = std::upper_bound(sequence.items.begin(), sequence.items.end(), at,
                                     [](double value, const SequenceItem& item) { return value < item.at; });
    SequenceItem item;
    item.at = at;
    item.callback = std::move(action);
    sequence.items.insert(position, std::move(item));
    sequence.duration = std::max(sequence.duration, at);
    return true;
}

}  // namespace platform::tween_detail
