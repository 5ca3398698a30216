#pragma once
#include <string_view>
#include <vector>

#include "framework/SoundItem.h"

namespace framework {

class FileManager;

// Reads the shipped sound list.
class SoundConfigLoader {
public:
    static constexpr std::string_view SoundsConfigFilePath = "Sounds/SoundsConfig.json";

    // Empty when the resource is missing or unreadable.
    [[nodiscard]] static std::vector<SoundItem> LoadConfig(const FileManager& fileManager);
};

}  // namespace framework
