#pragma once
// The build number shipped as the text resource "Configs/Version", the version label that shows it with the
// app's version, and a marker that keeps its object only in debug builds.

#include <string>
#include <string_view>

#include "framework/BuildSettings.h"
#include "platform/Component.h"

namespace platform {
class BuildInfo;
class ResourceStore;
class TextLabel;
}  // namespace platform

namespace framework {

class BuildVersionHolder {
public:
    static constexpr std::string_view ResourcePath = "Configs/Version";

    // The build number; read again while it is empty, "" when the resource is missing.
    [[nodiscard]] static std::string GetVersion(const platform::ResourceStore& resources);
    // Drops the held number (another set of resources).
    static void Forget() { version_.clear(); }

private:
    inline static std::string version_;
};

class BuildVersionLabel : public platform::Component {
public:
    // "v{version}{build type's first letter}({build number}{d in debug builds})".
    [[nodiscard]] static std::string Text(std::string_view appVersion, BuildType type, std::string_view buildNumber, bool debugBuild);

    void Inject(platform::Container& container) override;
    // Scene data: the label to write; the object's own when none is set.
    void SetTextMesh(platform::TextLabel* label);

protected:
    void OnEnable() override;

private:
    const platform::BuildInfo* buildInfo_ = nullptr;
    const platform::ResourceStore* resources_ = nullptr;
    BuildType buildType_ = BuildType::Freemium;
    platform::Handle<platform::TextLabel> _textMesh;
};

class DebugBuildObject : public platform::Component {
public:
    void Inject(platform::Container& container) override;

protected:
    void Awake() override;

private:
    bool debugBuild_ = false;
};

}  // namespace framework
