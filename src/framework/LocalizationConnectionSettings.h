#pragma once
#include <optional>

#include "framework/LocalizationConnectionSettingsData.h"

namespace framework {

class FileManager;

// The shipped connection settings of the text import, read on first use and then kept.
class LocalizationConnectionSettings {
public:
    explicit LocalizationConnectionSettings(const FileManager& fileManager) : _fileManager(fileManager) {}

    // Two empty connection records and no host when the file is missing.
    [[nodiscard]] const LocalizationConnectionSettingsData& ConnectionSettingsData();

private:
    const FileManager& _fileManager;
    std::optional<LocalizationConnectionSettingsData> _data;
};

}  // namespace framework
