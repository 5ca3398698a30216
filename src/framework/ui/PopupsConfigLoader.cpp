/*
 * Reads the popup table from the resources and turns a failed load into an empty list.
 */
#include "framework/ui/PopupsConfigLoader.h"

#include "framework/FileManager.h"

namespace framework {

std::vector<PopupData> PopupsConfigLoader::LoadConfig(const FileManager& files) {
    return files.LoadFromResources<std::vector<PopupData>>(PopupsConfigFilePath).value_or(std::vector<PopupData>{});
}

}  // namespace framework
