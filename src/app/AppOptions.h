#pragma once
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace app {

// The command line of the app.
struct AppOptions {
    bool help = false;
    bool headless = false;
    bool virtualTime = false;
    std::optional<double> runFor;  // seconds of app time, then a clean quit
    std::optional<std::string> dataDir;
    std::optional<std::string> configDir;
    std::optional<std::string> resourcesDir;
    std::optional<bool> debugBuild;  // none: the build's own flag
    std::optional<std::string> script;
    std::optional<std::string> startScene;  // a developer page instead of "Logo"
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
    std::optional<std::string> language;
    bool offline = false;
    std::optional<std::string> contentServer;
    std::optional<std::string> gamesServer;
    std::optional<std::string> safeArea;  // "L,T,R,B" in pixels
    std::optional<std::string> deviceClass;  // "phone" or "tablet"
    // The second composition: the services SDK installed beside the composition root.
    bool withSdk = false;
    bool adsTestScreen = false;                // with withSdk: the mediation test screen opens at start
    // The debug panel, installed with a hidden activation button in the upper left corner.
    bool devTools = false;
    std::optional<std::string> configHost;     // the configuration servers' host after their label
    std::optional<std::string> configConnect;  // "HOST:PORT" every configuration server's connection goes to
    std::optional<std::string> configCa;       // the CA file the configuration servers are checked against
    // Integer preferences written before the first scene loads, as an earlier run would have left them.
    std::vector<std::pair<std::string, int>> preferences;
};

// The options, or a message saying what is wrong with the command line.
[[nodiscard]] std::variant<AppOptions, std::string> ParseAppOptions(const std::vector<std::string>& arguments);
[[nodiscard]] std::string AppHelpText(const std::string& programName);

}  // namespace app
