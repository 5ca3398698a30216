#pragma once
#include <string>

namespace platform {

enum class RuntimePlatform { Android, LinuxEditor, LinuxPlayer };

// Constant facts of the running build, injected where they are read.
struct BuildInfo {
    bool isDebugBuild = false;
    // The desktop plays the phone: it reports Android and is not an editor.
    RuntimePlatform platform = RuntimePlatform::Android;
    std::string version = "1.0.0";
    std::string packageId = "org.kidscartoons.app";

    [[nodiscard]] bool IsEditor() const { return platform == RuntimePlatform::LinuxEditor; }
};

}  // namespace platform
