/*
 * Wraps an atlas only once it has loaded: a missing resource and a failed load both give null, so
 * Load never returns an empty wrapper.
 */
#include "framework/PlatformsAtlasData.h"

#include "platform/ResourceStore.h"
#include "platform/SpriteAtlas.h"

namespace framework {

std::unique_ptr<PlatformsAtlasData> PlatformsAtlasData::Load(const platform::ResourceStore& resources, std::string_view path) {
    if (!resources.Exists(path)) return nullptr;
    auto atlas = platform::SpriteAtlas::Load(resources, path);
    if (!atlas) return nullptr;
    return std::make_unique<PlatformsAtlasData>(std::move(atlas));
}

}  // namespace framework
