#pragma once
#include <string>

#include "framework/ui/PopupId.h"
#include "platform/Json.h"

namespace framework {

// One row of the popup table: which object template makes the popup.
struct PopupData {
    framework::PopupId PopupId{};
    std::string ResourcesPath;

    friend bool operator==(const PopupData&, const PopupData&) = default;
};

template <platform::json::JsonDocument J>
void ReadJson(const J& j, PopupData& data) {
    platform::json::Read(j, "PopupId", data.PopupId);
    platform::json::Read(j, "ResourcesPath", data.ResourcesPath);
}
template <platform::json::JsonDocument J>
void WriteJson(J& j, const PopupData& data) {
    platform::json::Write(j, "PopupId", data.PopupId);
    platform::json::Write(j, "ResourcesPath", data.ResourcesPath);
}

}  // namespace framework
