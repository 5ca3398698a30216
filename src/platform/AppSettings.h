#pragma once

namespace platform {

// Settings of the engine that the composition root sets at start and the main loop applies.
struct AppSettings {
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSleep = -2;

    int targetFrameRate = 60;
    int sleepTimeout = kSystemSleep;
    // The engine's own analytics, device statistics and performance reporting.
    bool engineAnalytics = true;
    bool deviceStatistics = true;
    bool performanceReporting = true;
};

// Lets the app end itself (the close-app confirmation) at the end of the frame.
class AppLifetime {
public:
    void Quit(int exitCode = 0) {
        quitRequested_ = true;
        exitCode_ = exitCode;
    }
    [[nodiscard]] bool QuitRequested() const { return quitRequested_; }
    [[nodiscard]] int ExitCode() const { return exitCode_; }

private:
    bool quitRequested_ = false;
    int exitCode_ = 0;
};

}  // namespace platform
