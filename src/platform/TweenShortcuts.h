#pragma once
// Ready-made tweens of scene objects and colours. Transform tweens are keyed by the Transform (so
// KillTweens or TweenEngine::KillTarget(&transform) ends them) and die silently with their object.

#include <functional>
#include <vector>

#include "platform/Color.h"
#include "platform/Math.h"
#include "platform/Tween.h"
#include "platform/TweenEngine.h"

namespace platform {

class GameObject;
class Transform;

Tween MoveLocal(TweenEngine& engine, Transform& transform, Vec3 to, double seconds);
Tween MoveLocal(TweenEngine& engine, GameObject& object, Vec3 to, double seconds);
Tween MoveLocalX(TweenEngine& engine, Transform& transform, float to, double seconds);
Tween MoveLocalX(TweenEngine& engine, GameObject& object, float to, double seconds);
Tween MoveLocalY(TweenEngine& engine, Transform& transform, float to, double seconds);
Tween MoveLocalY(TweenEngine& engine, GameObject& object, float to, double seconds);
// World position.
Tween MoveWorld(TweenEngine& engine, Transform& transform, Vec3 to, double seconds);
Tween MoveWorld(TweenEngine& engine, GameObject& object, Vec3 to, double seconds);
// World position along a Catmull-Rom curve from the position the transform has when the tween starts
// through `waypoints`, at an even speed along the curve (`resolution` steps per segment measure it).
Tween MovePath(TweenEngine& engine, Transform& transform, std::vector<Vec3> waypoints, double seconds, int resolution = 10);
// Local scale.
Tween Scale(TweenEngine& engine, Transform& transform, Vec3 to, double seconds);
Tween Scale(TweenEngine& engine, GameObject& object, Vec3 to, double seconds);
// Local scale (to, to, to).
Tween Scale(TweenEngine& engine, Transform& transform, float to, double seconds);
Tween Scale(TweenEngine& engine, GameObject& object, float to, double seconds);
// Local rotation about z to `degrees`, counted plainly (no wrap to the shorter way).
Tween RotateZ(TweenEngine& engine, Transform& transform, float degrees, double seconds);
Tween RotateZ(TweenEngine& engine, GameObject& object, float degrees, double seconds);
// Local rotation about z by `degrees` added to the current one; with incremental loops each turn goes on
// from where the last ended.
Tween RotateZBy(TweenEngine& engine, Transform& transform, float degrees, double seconds);
Tween RotateZBy(TweenEngine& engine, GameObject& object, float degrees, double seconds);

// Ends the tweens keyed by the transform (and, for an object, those keyed by the object itself).
int KillTweens(TweenEngine& engine, Transform& transform, bool complete = false);
int KillTweens(TweenEngine& engine, GameObject& object, bool complete = false);

// All four channels from the current colour (read when the tween starts) to `to`.
Tween ColorTo(TweenEngine& engine, std::function<Color()> getter, std::function<void(Color)> setter, Color to,
             double seconds);
// Alpha only: each step writes the colour's current red, green and blue with the new alpha.
Tween AlphaTo(TweenEngine& engine, std::function<Color()> getter, std::function<void(Color)> setter, float alpha,
             double seconds);

}  // namespace platform
