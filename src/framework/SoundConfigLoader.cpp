/*
 * Moves the parsed records out of the load result, so the list changes hands without copying its
 * strings.
 */
#include "framework/SoundConfigLoader.h"

#include "framework/FileManager.h"

namespace framework {

std::vector<SoundItem> SoundConfigLoader::LoadConfig(const FileManager& fileManager) {
    auto items = fileManager.LoadFromResources<std::vector<SoundItem>>(SoundsConfigFilePath);
    return items ? std::move(*items) : std::vector<SoundItem>{};
}

}  // namespace framework
