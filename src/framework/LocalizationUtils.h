#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace framework {

struct LocalizationUtils {
    // "Localization/Text/{code}.json": the text table among the shipped resources.
    [[nodiscard]] static std::string GetLanguageFileResourcesPath(std::string_view languageCode);
    // The text tables' folder under the app's data folder, for the editor's table import.
    [[nodiscard]] static std::filesystem::path GetLocalizationFolderFullPath(const std::filesystem::path& dataFolder);
    [[nodiscard]] static std::filesystem::path GetLanguageFileFullPath(const std::filesystem::path& dataFolder,
                                                                       std::string_view languageCode);
};

}  // namespace framework
