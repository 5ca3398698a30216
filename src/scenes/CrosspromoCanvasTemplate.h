#pragma once
#include <functional>

namespace platform {
class GameObject;
class VideoPlayer;
class World;
}  // namespace platform

namespace scenes {

// The object template of the cross-promotion canvas, which the services SDK's installer makes.
inline constexpr const char* kCrosspromoCanvasTemplate = "Services/CrosspromoCanvas";

// Adds the rewarded view's video player to its object.
using AddVideoPlayer = std::function<platform::VideoPlayer&(platform::GameObject& object)>;

// The canvas with its views, laid out on the 2048 x 1152 reference; the app's template plays the video
// with libmpv.
void BuildCrosspromoCanvas(platform::GameObject& root, const AddVideoPlayer& addVideoPlayer);
void RegisterCrosspromoCanvasTemplate(platform::World& world);

}  // namespace scenes
