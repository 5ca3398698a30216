#pragma once
#include <string_view>

namespace platform {
class Scene;
class World;
}  // namespace platform

namespace scenes {

// Registers the app's scenes ("Logo", "MainMenu", "VideoPlayer") and the object templates they use.
void RegisterAll(platform::World& world);

void RegisterLogoScene(platform::World& world);
// The age window with a keypad, in place of the typed age where a logo scene wants it.
inline constexpr std::string_view kAgeKeypadWindowTemplate = "Logo/AgeKeypadWindow";
void RegisterMainMenuScene(platform::World& world);
void RegisterVideoPlayerScene(platform::World& world);
// The player scene's objects, for a world that binds the player's services itself (benchmarks).
void BuildVideoPlayerScene(platform::Scene& scene);
// Developer pages, reached with --scene.
void RegisterSystemDialogDemoScene(platform::World& world);
void RegisterUiTestScene(platform::World& world);

}  // namespace scenes
