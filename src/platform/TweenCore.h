#pragma once
// The tween engine's inside: one record per tween or sequence, and the stepping rules shared by the engine
// and the handles. Not for use outside the tween files.

#include <memory>
#include <vector>

#include "platform/Tween.h"

namespace platform::tween_detail {

struct SequenceItem {
    double at = 0;
    std::shared_ptr<Core> tween;  // none: a callback
    TweenAction callback;
    bool fired = false;
};

struct Core {
    // Settings.
    double delay = 0;
    double duration = 0;  // seconds of one loop; units per second while `speedBased` is still unresolved
    int loops = 1;        // < 0: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = kDefaultOvershoot;
    bool speedBased = false;
    bool relative = false;
    bool unscaled = false;
    bool paused = false;
    const void* target = nullptr;
    std::weak_ptr<void> liveness;
    bool hasLiveness = false;
    TweenAction onStart, onUpdate, onStepComplete, onComplete, onKill;
    TweenTrack track;

    // Sequence time line, kept in order of `at` (insertion order among equals).
    bool isSequence = false;
    std::vector<SequenceItem> items;
    double lastStart = 0;

    // State.
    double elapsed = 0;
    bool started = false;
    bool ended = false;
    bool nested = false;
    bool doneThisLoop = false;  // nested: finished in the parent's current loop
    int stepsDone = 0;          // loops whose end was reported
    int sequenceLoop = 0;       // sequence: the loop its items were last played in
};

[[nodiscard]] bool IsExpired(const Core& core);
// Delay plus every loop (an endless tween counts one loop): its length inside a sequence.
[[nodiscard]] double Span(const Core& core);
[[nodiscard]] bool HasTarget(const Core& core, const void* target);
[[nodiscard]] bool Contains(const Core& outer, const Core& inner);

// One frame of a tween of the engine's own list.
void Advance(Core& core, double delta);
// Ends a tween of the engine's own list, completing it first when asked.
void Finish(Core& core, bool complete);
// Ends a tween without any callback (its target is gone, or the engine is going away).
void EndSilently(Core& core);

// Puts a tween on a sequence's time line; false when it may not go there.
[[nodiscard]] bool AddToSequence(Core& sequence, const std::shared_ptr<Core>& tween, double at);
[[nodiscard]] bool AddCallbackToSequence(Core& sequence, TweenAction action, double at);

}  // namespace platform::tween_detail
