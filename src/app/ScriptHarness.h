#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Event.h"

namespace platform {
class Container;
}

namespace app {

class ScriptRunner;
struct PlatformServices;

// Drives the app from an end-to-end script: the runner with the input commands and the app's own commands
// (screenshots and their comparison, the data folder, the network, native dialogs, the logs).
class ScriptHarness {
public:
    explicit ScriptHarness(PlatformServices& services);
    ~ScriptHarness();
    ScriptHarness(const ScriptHarness&) = delete;
    ScriptHarness& operator=(const ScriptHarness&) = delete;

    // A message when the script cannot be read or names a command wrongly.
    [[nodiscard]] std::optional<std::string> Load(const std::filesystem::path& script);
    // Follows the developer log once the project context has bound it.
    void AttachToProject(platform::Container& project);

    // After the frame's logic: runs the script's commands. After drawing: takes the screenshots they asked.
    void Tick();
    void AfterDraw();

    [[nodiscard]] bool Failed() const;
    [[nodiscard]] const std::string& FailureMessage() const;
    [[nodiscard]] bool Done() const;

private:
    void RegisterAppCommands();
    void RegisterLogCommands();
    void RegisterOutwardCommands();
    std::string CompareFrame(const std::filesystem::path& reference);

    PlatformServices& services_;
    std::unique_ptr<ScriptRunner> runner_;
    std::vector<std::string> developerLines_;  // for expect-log and wait-log
    std::vector<std::string> engineLines_;     // for expect-engine-log
    platform::Subscription developerLog_;
    platform::Subscription engineLog_;
    std::optional<std::string> screenshotRequest_;
    // expect-screenshot: the reference to compare this frame with, then the verdict ("" when alike).
    std::optional<std::filesystem::path> compareRequest_;
    std::optional<std::string> compareVerdict_;
    // What the app opened and which reminders it showed: recorded, never handed to the desktop.
    std::vector<std::string> openedAddresses_;
    std::vector<std::string> shownReminders_;
};

// Where a frame that failed its comparison is written: under the build's folder (beside the app), never next
// to the committed references. APP_FAILED_FRAMES_DIR overrides it.
[[nodiscard]] std::filesystem::path FailedFramePath(const std::filesystem::path& reference);

}  // namespace app
