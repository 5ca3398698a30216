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

// The app: makes the platform services, registers the scenes, binds the composition root and runs the
// frame loop until the app quits, the run time is over or the script ends.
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
    struct Services;
    void PumpEvents();
    void RegisterAppCommands(class ScriptRunner& runner);
    std::string CompareFrame(const std::filesystem::path& reference);

    AppOptions options_;
    std::unique_ptr<Services> services_;
};

}  // namespace app
