/*
 * Builds ready-made tweens for a transform's position, scale and rotation, and for colours reached
 * through a getter and setter. The transform calls funnel into a vector, single-axis or path
 * helper, which wraps the property in guarded lambdas, hands them to the engine and then keys the
 * result by the transform's address. That key is what the kill calls look up, while the owning
 * object's liveness ends the tween when the object goes. The colour tweens get neither key nor
 * liveness here; a caller that wants them sets them on the returned handle.
 */
#include "platform/TweenShortcuts.h"

#include <cmath>
#include <memory>
#include <optional>

#include "platform/CatmullRomPath.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace platform {
namespace {

// A transform reached through its object's liveness, so a step never writes to a destroyed object.
class TransformRef {
public:
    // weak_from_this is empty when no shared_ptr owns the object. Such a transform is untracked:
    // Get then returns the raw pointer unconditionally, and the caller must keep the transform
    // alive while the tween runs.
    explicit TransformRef(Transform& transform) : raw_(&transform), owner_(transform.Owner().weak_from_this()) {
        tracked_ = !owner_.expired();
    }
    [[nodiscard]] Transform* Get() const { return !tracked_ || !owner_.expired() ? raw_ : nullptr; }
    [[nodiscard]] bool Tracked() const { return tracked_; }
    [[nodiscard]] const std::weak_ptr<GameObject>& Owner() const { return owner_; }

private:
    Transform* raw_;
    std::weak_ptr<GameObject> owner_;
    // Tells an object that never had a shared owner from one whose owner is gone; owner_ reads as
    // expired in both cases.
    bool tracked_ = false;
};

Tween Keyed(Tween tween, Transform& transform, const TransformRef& ref) {
    tween.SetTarget(&transform);
    // An untracked owner gives an empty token, which counts as expired and would end the tween at
    // once, so none is set.
    if (ref.Tracked()) tween.SetLiveness(ref.Owner());
    return tween;
}

using Vec3Get = Vec3 (Transform::*)() const;
using Vec3Set = void (Transform::*)(Vec3);

Tween Vec3Tween(TweenEngine& engine, Transform& transform, Vec3Get get, Vec3Set set, Vec3 to, double seconds) {
    TransformRef ref(transform);
    auto tween = engine.ToVec3([ref, get] { auto* t = ref.Get(); return t ? (t->*get)() : Vec3{}; },
                               [ref, set](Vec3 v) {
                                   if (auto* t = ref.Get()) (t->*set)(v);
                               },
                               to, seconds);
    return Keyed(tween, transform, ref);
}

// One axis of a Vec3 property (0 x, 1 y, 2 z).
Tween AxisTween(TweenEngine& engine, Transform& transform, Vec3Get get, Vec3Set set, int axis, float to, double seconds) {
    TransformRef ref(transform);
    // Returns a reference, so the same picker reads the axis in the getter and writes it in the
    // setter.
    auto component = [axis](Vec3& v) -> float& { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); };
    auto tween = engine.To(
        [ref, get, component] {
            auto* t = ref.Get();
            Vec3 v = t ? (t->*get)() : Vec3{};
            return component(v);
        },
        [ref, get, set, component](float value) {
            if (auto* t = ref.Get()) {
                // Reading the vector afresh keeps what others wrote to the other two axes, so X
                // and Y tweens can run together. With the property at (1,2,3), axis 0 and value 5
                // write (5,2,3).
                Vec3 v = (t->*get)();
                component(v) = value;
                (t->*set)(v);
            }
        },
        to, seconds);
    return Keyed(tween, transform, ref);
}

}  // namespace

Tween MoveLocal(TweenEngine& engine, Transform& transform, Vec3 to, double seconds) {
    return Vec3Tween(engine, transform, &Transform::LocalPosition, &Transform::SetLocalPosition, to, seconds);
}
Tween MoveLocal(TweenEngine& engine, GameObject& object, Vec3 to, double seconds) {
    return MoveLocal(engine, object.GetTransform(), to, seconds);
}

Tween MoveLocalX(TweenEngine& engine, Transform& transform, float to, double seconds) {
    return AxisTween(engine, transform, &Transform::LocalPosition, &Transform::SetLocalPosition, 0, to, seconds);
}
Tween MoveLocalX(TweenEngine& engine, GameObject& object, float to, double seconds) {
    return MoveLocalX(engine, object.GetTransform(), to, seconds);
}

Tween MoveLocalY(TweenEngine& engine, Transform& transform, float to, double seconds) {
    return AxisTween(engine, transform, &Transform::LocalPosition, &Transform::SetLocalPosition, 1, to, seconds);
}
Tween MoveLocalY(TweenEngine& engine, GameObject& object, float to, double seconds) {
    return MoveLocalY(engine, object.GetTransform(), to, seconds);
}

Tween MoveWorld(TweenEngine& engine, Transform& transform, Vec3 to, double seconds) {
    return Vec3Tween(engine, transform, &Transform::Position, &Transform::SetPosition, to, seconds);
}
Tween MoveWorld(TweenEngine& engine, GameObject& object, Vec3 to, double seconds) {
    return MoveWorld(engine, object.GetTransform(), to, seconds);
}

Tween MovePath(TweenEngine& engine, Transform& transform, std::vector<Vec3> waypoints, double seconds, int resolution) {
    TransformRef ref(transform);
    // The curve starts where the transform stands at the first step.
    struct State {
        std::vector<Vec3> waypoints;
        std::optional<CatmullRomPath> path;
    };
    auto state = std::make_shared<State>();
    state->waypoints = std::move(waypoints);
    // Tweens the progress, not the position: the distance is 1, so a speed-based path of speed 0.5
    // takes 2 s whatever its length, and SetRelative changes nothing.
    auto tween = engine.To([] { return 0.0f; },
                           [ref, state, resolution](float progress) {
                               auto* t = ref.Get();
                               if (!t) return;
                               // Built once, at the first write, when any delay is over. Later
                               // loops reuse it and start from the same point, not from where the
                               // transform is by then. Three waypoints make a curve of four
                               // points.
                               if (!state->path) {
                                   std::vector<Vec3> points{t->Position()};
                                   points.insert(points.end(), state->waypoints.begin(), state->waypoints.end());
                                   state->path.emplace(std::move(points), resolution);
                               }
                               t->SetPosition(state->path->At(progress));
                           },
                           1.0f, seconds);
    return Keyed(tween, transform, ref);
}

Tween Scale(TweenEngine& engine, Transform& transform, Vec3 to, double seconds) {
    return Vec3Tween(engine, transform, &Transform::LocalScale, &Transform::SetLocalScale, to, seconds);
}
Tween Scale(TweenEngine& engine, GameObject& object, Vec3 to, double seconds) {
    return Scale(engine, object.GetTransform(), to, seconds);
}
Tween Scale(TweenEngine& engine, Transform& transform, float to, double seconds) {
    return Scale(engine, transform, Vec3{to, to, to}, seconds);
}
Tween Scale(TweenEngine& engine, GameObject& object, float to, double seconds) {
    return Scale(engine, object.GetTransform(), Vec3{to, to, to}, seconds);
}

// The angle is tweened as a plain number with no choice of the shorter way: a start read as 350
// going to 10 turns back through 180. Each step also reads and rewrites the x and y angles.
Tween RotateZ(TweenEngine& engine, Transform& transform, float degrees, double seconds) {
    return AxisTween(engine, transform, &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles, 2, degrees, seconds);
}
Tween RotateZ(TweenEngine& engine, GameObject& object, float degrees, double seconds) {
    return RotateZ(engine, object.GetTransform(), degrees, seconds);
}

Tween RotateZBy(TweenEngine& engine, Transform& transform, float degrees, double seconds) {
    // The offset counts from the angle read when the tween starts, after any delay: 30 at that
    // time, by 90, ends at 120.
    return RotateZ(engine, transform, degrees, seconds).SetRelative();
}
Tween RotateZBy(TweenEngine& engine, GameObject& object, float degrees, double seconds) {
    return RotateZBy(engine, object.GetTransform(), degrees, seconds);
}

int KillTweens(TweenEngine& engine, Transform& transform, bool complete) { return engine.KillTarget(&transform, complete); }

int KillTweens(TweenEngine& engine, GameObject& object, bool complete) {
    // The shortcuts key by transform; the second call catches tweens a caller keyed by the object
    // itself. A sequence holding both kinds is counted once, since a record already ended is
    // skipped.
    return engine.KillTarget(&object.GetTransform(), complete) + engine.KillTarget(&object, complete);
}

Tween ColorTo(TweenEngine& engine, std::function<Color()> getter, std::function<void(Color)> setter, Color to, double seconds) {
    struct State {
        std::function<Color()> get;
        std::function<void(Color)> set;
        Color to, from, end;
    };
    auto state = std::make_shared<State>(State{std::move(getter), std::move(setter), to});
    TweenTrack track;
    track.begin = [state](bool relative) {
        state->from = state->get ? state->get() : Color{};
        const Color& f = state->from;
        const Color& t = state->to;
        // Channels are added without clamping, so the end value may lie outside the usual colour
        // range.
        state->end = relative ? Color{f.r + t.r, f.g + t.g, f.b + t.b, f.a + t.a} : t;
    };
    track.apply = [state](float eased, int cycle) {
        // Without a setter nothing is written, but the tween still runs its time and callbacks.
        if (!state->set) return;
        const float k = static_cast<float>(cycle) + eased;
        const Color& f = state->from;
        const Color& e = state->end;
        // Red from 0.2 to 1.0 at k = 0.25 writes 0.4.
        state->set(Color{f.r + (e.r - f.r) * k, f.g + (e.g - f.g) * k, f.b + (e.b - f.b) * k, f.a + (e.a - f.a) * k});
    };
    track.distance = [state] {
        const Color& f = state->from;
        const Color& e = state->end;
        // Alpha counts like the other channels: a pure fade from 1 to 0 at speed 2 takes 0.5 s.
        return std::sqrt((e.r - f.r) * (e.r - f.r) + (e.g - f.g) * (e.g - f.g) + (e.b - f.b) * (e.b - f.b) + (e.a - f.a) * (e.a - f.a));
    };
    return engine.Custom(std::move(track), seconds);
}

Tween AlphaTo(TweenEngine& engine, std::function<Color()> getter, std::function<void(Color)> setter, float alpha, double seconds) {
    // Shared because both lambdas call the getter; two copies would each carry their own captured
    // state.
    auto get = std::make_shared<std::function<Color()>>(std::move(getter));
    auto set = std::make_shared<std::function<void(Color)>>(std::move(setter));
    return engine.To([get] { return *get ? (*get)().a : 0.0f; },
                     [get, set](float a) {
                         if (!*set) return;
                         // Red, green and blue are read again at each write, so a colour change
                         // made elsewhere survives the fade. With no getter the fade starts at
                         // alpha 0 and the other channels come from Color{}.
                         Color c = *get ? (*get)() : Color{};
                         c.a = a;
                         (*set)(c);
                     },
                     alpha, seconds);
}

}  // namespace platform
