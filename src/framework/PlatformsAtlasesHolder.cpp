#include "framework/PlatformsAtlasesHolder.h"

#include <string>

#include "framework/GraphicPlatformUtils.h"
#include "framework/PlatformsAtlasData.h"
#include "platform/Container.h"
#include "platform/ResourceStore.h"
#include "platform/SpriteAtlas.h"

namespace framework {

void PlatformsAtlasesHolder::Inject(platform::Container& container) { _resources = container.TryResolve<platform::ResourceStore>(); }

std::shared_ptr<platform::SpriteAtlas> PlatformsAtlasesHolder::GetSpriteAtlas(std::string_view atlasName) const {
    if (!_resources) return nullptr;
    const std::string path = std::string(GraphicPlatformUtils::GraphicPlatformsFolderName) + "/" +
                             std::string(GraphicPlatformUtils::AtlasesDataFolderName) + "/" + std::string(atlasName);
    auto data = PlatformsAtlasData::Load(*_resources, path);
    return data ? data->SpriteAtlas() : nullptr;
}

}  // namespace framework
