#pragma once
#include <string_view>

namespace platform {
class Camera;
class GameObject;
class Scene;
class SlicedSprite;
class World;
}  // namespace platform

namespace scenes {

// Registers the app's scenes ("Logo", "MainMenu", "VideoPlayer") and the object templates they use.
void RegisterAll(platform::World& world);

void RegisterLogoScene(platform::World& world);
// The age window with a keypad, in place of the typed age where a logo scene wants it.
inline constexpr std::string_view kAgeKeypadWindowTemplate = "Logo/AgeKeypadWindow";
void RegisterMainMenuScene(platform::World& world);
// Parts of the menu that the logo scene also builds, off its scene, to make their pictures ahead: the menu's
// camera, the sky and hills behind every window, and a window's see-through panel.
platform::Camera& AddMenuCamera(platform::GameObject& object);
void BuildMenuBackground(platform::GameObject& root);
platform::SlicedSprite& AddWindowPanel(platform::GameObject& root);
void RegisterVideoPlayerScene(platform::World& world);
// The player scene's objects, for a world that binds the player's services itself (benchmarks).
void BuildVideoPlayerScene(platform::Scene& scene);
// Developer pages, reached with --scene.
void RegisterSystemDialogDemoScene(platform::World& world);
void RegisterUiTestScene(platform::World& world);

}  // namespace scenes
