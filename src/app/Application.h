#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/AppOptions.h"

namespace platform {
class World;
}

namespace app {

struct PlatformServices;
class ScriptHarness;

// The app: makes the platform services, registers the scenes, binds the project and runs the frame loop
// until the app quits, the run time is over or the script ends.
class Application {
public:
    explicit Application(AppOptions options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The process exit code: 0 for a clean run, non-zero for a failed script or start-up.
    int Run();

    // For tests that drive the real composition: start, then frames, then stop.
    [[nodiscard]] bool Start();
    void Frame(double delta);
    void Stop();
    [[nodiscard]] platform::World& GetWorld();

private:
    void PumpEvents();

    AppOptions options_;
    std::unique_ptr<PlatformServices> services_;
    std::unique_ptr<ScriptHarness> script_;
    bool paused_ = false;
    int exitCode_ = 0;
};

}  // namespace app
