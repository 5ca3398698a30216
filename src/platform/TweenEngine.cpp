/*
 * Owns the tween records and drives them: the factory calls build a record, append it to one
 * shared list and hand back a weak handle, and the per-frame step passes the listed records to the
 * stepping rules in tween_detail. The number and vector factories differ only in the track they
 * build. Records that have ended or moved into a sequence stay listed until the end of the next
 * step, so kills and queries skip them.
 */
#include "platform/TweenEngine.h"

#include <algorithm>
#include <cmath>

#include "platform/TweenCore.h"
#include "platform/World.h"

namespace platform {

using tween_detail::Core;

namespace {

// NaN, infinite and negative steps become 0. A zero step still renders the running tweens, so
// OnUpdate runs though no time passes.
double SafeStep(double delta) { return std::isfinite(delta) && delta > 0 ? delta : 0.0; }
double SafeSeconds(double seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0; }

}  // namespace

TweenEngine::TweenEngine() = default;

TweenEngine::~TweenEngine() {
    frameHook_.Reset();
    for (auto& core : live_) tween_detail::EndSilently(*core);
}

void TweenEngine::Update(double delta, double unscaledDelta) {
    if (updating_) return;  // a callback that ticks the engine again would step tweens twice
    updating_ = true;
    // Clears the flag on every way out, also when a callback throws; left set, it would turn all
    // later updates into no-ops.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{updating_};
    delta = SafeStep(delta);
    unscaledDelta = SafeStep(unscaledDelta);
    // Only the tweens present now; callbacks may append to the list while it runs.
    const std::size_t count = live_.size();
    // The index and the copied pointer matter: an append may reallocate the list, which would
    // break iterators and references into it.
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<Core> core = live_[i];
        tween_detail::Advance(*core, core->unscaled ? unscaledDelta : delta);
    }
    // A nested record survives this because its sequence item shares ownership.
    std::erase_if(live_, [](const std::shared_ptr<Core>& core) { return core->ended || core->nested; });
}

void TweenEngine::AttachTo(World& world) {
    World* w = &world;
    // The hook keeps plain pointers to engine and world, so both must stay in place while it can
    // fire.
    frameHook_ = world.AfterUpdate.Subscribe([this, w] { Update(w->GetTime().DeltaTime(), w->GetTime().UnscaledDeltaTime()); });
}

void TweenEngine::Detach() { frameHook_.Reset(); }

std::shared_ptr<Core> TweenEngine::Add(std::shared_ptr<Core> core) {
    // Copied once, so a later change of the default leaves existing tweens alone.
    core->ease = defaultEase_;
    live_.push_back(core);
    return core;
}

Tween TweenEngine::Custom(TweenTrack track, double seconds) {
    auto core = std::make_shared<Core>();
    core->track = std::move(track);
    core->duration = SafeSeconds(seconds);
    return Tween(Add(std::move(core)));
}

Sequence TweenEngine::NewSequence() {
    auto core = std::make_shared<Core>();
    core->isSequence = true;
    auto added = Add(std::move(core));
    // Must follow Add, which overwrites the ease with the default.
    added->ease = Ease::Linear;
    return Sequence(added);
}

Tween TweenEngine::To(std::function<float()> getter, std::function<void(float)> setter, float to, double seconds) {
    struct State {
        std::function<float()> get;
        std::function<void(float)> set;
        float to = 0, from = 0, end = 0;
    };
    // The three track functions share this state, so apply and distance see what begin stored.
    auto state = std::make_shared<State>(State{std::move(getter), std::move(setter), to});
    TweenTrack track;
    track.begin = [state](bool relative) {
        state->from = state->get ? state->get() : 0.0f;
        state->end = relative ? state->from + state->to : state->to;
    };
    track.apply = [state](float eased, int cycle) {
        // From 2 to 10, eased 0.5 writes 6; in an incremental tween's second loop (cycle 1) it
        // writes 2 + 8 * 1.5 = 14.
        if (state->set) state->set(state->from + (state->end - state->from) * (static_cast<float>(cycle) + eased));
    };
    track.distance = [state] { return std::fabs(state->end - state->from); };
    return Custom(std::move(track), seconds);
}

Tween TweenEngine::Value(float from, float to, double seconds, std::function<void(float)> setter) {
    return To([from] { return from; }, std::move(setter), to, seconds);
}

Tween TweenEngine::ToInt(std::function<int()> getter, std::function<void(int)> setter, int to, double seconds) {
    struct State {
        std::function<int()> get;
        std::function<void(int)> set;
        int to = 0;
        // Doubles hold every 32-bit int exactly and keep a relative sum from overflowing; a float
        // is exact only up to 2^24.
        double from = 0, end = 0;
    };
    auto state = std::make_shared<State>(State{std::move(getter), std::move(setter), to});
    TweenTrack track;
    track.begin = [state](bool relative) {
        state->from = state->get ? state->get() : 0;
        state->end = relative ? state->from + state->to : state->to;
    };
    track.apply = [state](float eased, int cycle) {
        const double value = state->from + (state->end - state->from) * (cycle + static_cast<double>(eased));
        // Halves round away from zero: 0 to 5 at eased 0.5 is 2.5 and writes 3.
        if (state->set) state->set(static_cast<int>(std::lround(value)));
    };
    track.distance = [state] { return static_cast<float>(std::fabs(state->end - state->from)); };
    return Custom(std::move(track), seconds);
}

Tween TweenEngine::ToVec3(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 to, double seconds) {
    struct State {
        std::function<Vec3()> get;
        std::function<void(Vec3)> set;
        Vec3 to, from, end;
    };
    auto state = std::make_shared<State>(State{std::move(getter), std::move(setter), to});
    TweenTrack track;
    track.begin = [state](bool relative) {
        state->from = state->get ? state->get() : Vec3{};
        state->end = relative ? state->from + state->to : state->to;
    };
    track.apply = [state](float eased, int cycle) {
        if (state->set) state->set(state->from + (state->end - state->from) * (static_cast<float>(cycle) + eased));
    };
    track.distance = [state] {
        const Vec3 d = state->end - state->from;
        // Straight-line length: (0,0,0) to (3,4,0) at 10 units per second takes 0.5 s.
        return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    };
    return Custom(std::move(track), seconds);
}

template <class Pick>
int TweenEngine::FinishWhere(Pick pick, bool complete) {
    int ended = 0;
    // Callbacks may add tweens; those are not part of this request.
    const std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<Core> core = live_[i];
        // Nested tweens are left to their sequence, which is tested itself. A picked tween whose
        // liveness expired ends silently but still counts.
        if (core->ended || core->nested || !pick(*core)) continue;
        tween_detail::Finish(*core, complete);
        ++ended;
    }
    return ended;
}

int TweenEngine::KillTarget(const void* target, bool complete) {
    if (!target) return 0;  // untargeted tweens are not one group
    return FinishWhere([target](const Core& core) { return tween_detail::HasTarget(core, target); }, complete);
}

int TweenEngine::KillAll(bool complete) {
    return FinishWhere([](const Core&) { return true; }, complete);
}

bool TweenEngine::IsTweening(const void* target) const {
    if (!target) return false;
    return std::any_of(live_.begin(), live_.end(), [target](const std::shared_ptr<Core>& core) {
        // A sequence matches through its children, even through one that has already finished
        // playing.
        return !core->ended && !core->nested && !tween_detail::IsExpired(*core) && tween_detail::HasTarget(*core, target);
    });
}

std::size_t TweenEngine::Count() const {
    return static_cast<std::size_t>(std::count_if(live_.begin(), live_.end(), [](const std::shared_ptr<Core>& core) {
        return !core->ended && !core->nested && !tween_detail::IsExpired(*core);
    }));
}

}  // namespace platform
