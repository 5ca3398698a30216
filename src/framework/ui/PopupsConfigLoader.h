#pragma once
#include <string_view>
#include <vector>

#include "framework/ui/PopupData.h"

namespace framework {

class FileManager;

// Reads the shipped popup table.
class PopupsConfigLoader {
public:
    static constexpr std::string_view PopupsConfigFilePath = "Configs/PopupsConfig.json";

    // The table as a list; empty when the resource is missing or unreadable.
    [[nodiscard]] static std::vector<PopupData> LoadConfig(const FileManager& files);
};

}  // namespace framework
