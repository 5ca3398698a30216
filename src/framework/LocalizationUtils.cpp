/*
 * Builds the paths of the text tables, both as resource names and as paths under a data folder,
 * without touching the disk.
 */
#include "framework/LocalizationUtils.h"

#include <fmt/format.h>

#include "framework/FileManager.h"
#include "framework/LocalizationConsts.h"

namespace framework {

std::string LocalizationUtils::GetLanguageFileResourcesPath(std::string_view languageCode) {
    return fmt::format("{0}/{1}.json", LocalizationConsts::TextLocalizationFolder, languageCode);
}

std::filesystem::path LocalizationUtils::GetLocalizationFolderFullPath(const std::filesystem::path& dataFolder) {
    return dataFolder / FileManager::ResourcesFolderName / LocalizationConsts::TextLocalizationFolder;
}

std::filesystem::path LocalizationUtils::GetLanguageFileFullPath(const std::filesystem::path& dataFolder,
                                                                 std::string_view languageCode) {
    // Reuses the resource path so the two forms cannot drift apart: for "en" the result ends in
    // "Localization/Text/en.json" below the resources folder.
    return dataFolder / FileManager::ResourcesFolderName / GetLanguageFileResourcesPath(languageCode);
}

}  // namespace framework
