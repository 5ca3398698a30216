#pragma once
// The layers of the app's scene objects by name: cameras see the layers in their culling mask.

#include <optional>
#include <string_view>

namespace platform {

struct Layers {
    static constexpr int kDefault = 0;
    static constexpr int kPopup = 8;          // the popup camera's
    static constexpr int kCrosspromo = 9;     // the cross-promotion canvas's
    static constexpr int kSystemDialog = 30;  // the native alert overlay's

    [[nodiscard]] static constexpr std::optional<int> FromName(std::string_view name) {
        if (name == "Default") return kDefault;
        if (name == "Popup") return kPopup;
        if (name == "Crosspromo") return kCrosspromo;
        if (name == "SystemDialog") return kSystemDialog;
        return std::nullopt;
    }
};

}  // namespace platform
