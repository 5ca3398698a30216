/*
 * Reads the build number from a text resource, holds it for the process and writes it with the app
 * version into a label whenever that label's component is enabled. A separate component switches
 * its object off outside debug builds. Both components take their data in Inject, which must come
 * before OnEnable and Awake.
 */
#include "framework/devtools/BuildVersion.h"

#include <cctype>

#include <fmt/format.h>

#include "platform/BuildInfo.h"
#include "platform/Container.h"
#include "platform/EnumNames.h"
#include "platform/GameObject.h"
#include "platform/ResourceStore.h"
#include "platform/TextLabel.h"

namespace framework {

std::string BuildVersionHolder::GetVersion(const platform::ResourceStore& resources) {
    if (version_.empty()) {
        std::string text = resources.LoadText(ResourcePath).value_or("");
        // The number alone: a trailing line break of the file is no part of it.
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
        version_ = std::move(text);
    }
    return version_;
}

std::string BuildVersionLabel::Text(std::string_view appVersion, BuildType type, std::string_view buildNumber, bool debugBuild) {
    const std::string typeName = platform::EnumToString(type);
    const char letter = typeName.empty() ? '?' : static_cast<char>(std::tolower(static_cast<unsigned char>(typeName.front())));
    // Version 1.4.0, a type named Freemium and build 87 give "v1.4.0f(87d)" in a debug build and
    // "v1.4.0f(87)" otherwise.
    return fmt::format("v{}{}({}{})", appVersion, letter, buildNumber, debugBuild ? "d" : "");
}

void BuildVersionLabel::Inject(platform::Container& container) {
    buildInfo_ = container.TryResolve<platform::BuildInfo>();
    resources_ = container.TryResolve<platform::ResourceStore>();
    if (auto* settings = container.TryResolve<BuildSettings>()) buildType_ = settings->buildType;
}

// Null clears the handle, which sends OnEnable back to the object's own label.
void BuildVersionLabel::SetTextMesh(platform::TextLabel* label) { _textMesh = label ? MakeHandle(*label) : platform::Handle<platform::TextLabel>(); }

void BuildVersionLabel::OnEnable() {
    platform::TextLabel* label = _textMesh.Get();
    if (!label) label = GetGameObject().GetComponent<platform::TextLabel>();
    if (!label) return;
    // Missing resources or build info leave their part of the text empty.
    const std::string number = resources_ ? BuildVersionHolder::GetVersion(*resources_) : std::string();
    label->SetText(Text(buildInfo_ ? buildInfo_->version : std::string(), buildType_, number, buildInfo_ && buildInfo_->isDebugBuild));
}

void DebugBuildObject::Inject(platform::Container& container) {
    if (auto* build = container.TryResolve<platform::BuildInfo>()) debugBuild_ = build->isDebugBuild;
}

void DebugBuildObject::Awake() {
    // debugBuild_ starts false, so without build info the object is switched off as well.
    if (!debugBuild_) GetGameObject().SetActive(false);
}

}  // namespace framework
