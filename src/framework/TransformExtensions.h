#pragma once
// Single-coordinate setters and child layout for scene objects.

#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/Tween.h"

namespace platform {
class Camera;
class Container;
class GameObject;
class Random;
class Transform;
class TweenEngine;
}  // namespace platform

namespace framework::TransformExtensions {

void SetX(platform::Transform& t, float x);
void SetY(platform::Transform& t, float y);
void SetZ(platform::Transform& t, float z);
void SetXY(platform::Transform& t, float x, float y);
void SetXY(platform::Transform& t, platform::Vec2 p);
void SetLocalX(platform::Transform& t, float x);
void SetLocalY(platform::Transform& t, float y);
void SetLocalZ(platform::Transform& t, float z);
void SetLocalXY(platform::Transform& t, float x, float y);
void SetLocalXY(platform::Transform& t, platform::Vec2 p);
// World z one unit in front of the camera.
void SetTopZ(platform::Transform& t, const platform::Camera& camera);
// ... in front of the scene's main camera; false (nothing changes) when the scene names none.
bool SetTopZ(platform::Transform& t, platform::Container& sceneContainer);

std::vector<platform::GameObject*> GetChildsList(const platform::GameObject& object, bool onlyActive);
// Centres the children on 0, `offset` apart.
void AlignChildsByX(platform::GameObject& object, float offset, bool onlyActive);
void AlignChildsByY(platform::GameObject& object, float offset, bool onlyActive);
// Transforms from this one to the root, both counted.
int GetDepthLevel(const platform::GameObject& object);
// A copy of the template under the object, at scale 1 and position 0; none when the template is unknown.
platform::GameObject* InstantiateAsChild(platform::GameObject& object, platform::Container& container, std::string_view templatePath);
// A two-point curved path to the target.
std::vector<platform::Vec3> GetPathToPosition(const platform::Transform& t, platform::Vec3 target, platform::Random& random);

void SetLayerRecursively(platform::GameObject& object, int layer);
// By the layer's name (platform::Layers); false, and nothing changes, for a name that is no layer.
bool SetLayerRecursively(platform::GameObject& object, std::string_view layerName);

// A tween of the transform's world position along a curve to `endPoint` (its z replaced by the transform's
// own), through the midway point of GetPathToPosition, as a Catmull-Rom path of resolution 10, over `seconds`.
platform::Tween MoveBySpline(platform::Transform& t, platform::TweenEngine& engine, platform::Random& random, platform::Vec3 endPoint,
                             double seconds);

}  // namespace framework::TransformExtensions
