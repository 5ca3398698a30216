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

template <platform::json::RecordOf<PopupData> R, class Field>
void JsonFields(R& data, Field&& field) {
    field("PopupId", data.PopupId);
    field("ResourcesPath", data.ResourcesPath);
}

}  // namespace framework
