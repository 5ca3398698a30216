/*
 * Serves atlases by name, either from a background read started earlier or by reading on the
 * calling thread. ReadAhead files one future per name, and GetSpriteAtlas consumes it.
 */
#include "framework/PlatformsAtlasesHolder.h"

#include <string>

#include "framework/GraphicPlatformUtils.h"
#include "framework/PlatformsAtlasData.h"
#include "platform/Container.h"
#include "platform/ResourceStore.h"
#include "platform/SpriteAtlas.h"
#include "platform/Texture.h"

namespace framework {
namespace {

// For "Menu.x1" the path ends in "/Menu.x1" under the atlas data folder. The wrapper is dropped on
// return; the shared pointer keeps the atlas alive.
std::shared_ptr<platform::SpriteAtlas> Read(const platform::ResourceStore& resources, std::string_view atlasName) {
    const std::string path = std::string(GraphicPlatformUtils::GraphicPlatformsFolderName) + "/" +
                             std::string(GraphicPlatformUtils::AtlasesDataFolderName) + "/" + std::string(atlasName);
    auto data = PlatformsAtlasData::Load(resources, path);
    return data ? data->SpriteAtlas() : nullptr;
}

}  // namespace

PlatformsAtlasesHolder::~PlatformsAtlasesHolder() {
    for (auto& [name, reading] : _reading)
        if (reading.valid()) reading.wait();
}

void PlatformsAtlasesHolder::Inject(platform::Container& container) { _resources = container.TryResolve<platform::ResourceStore>(); }

void PlatformsAtlasesHolder::ReadAhead(std::span<const std::string> atlasNames) {
    if (!_resources) return;
    // Runs on the calling thread before the first worker is started.
    platform::Texture::PrepareDecoders();
    for (const auto& name : atlasNames) {
        // A name already being read is skipped, so duplicates in the list start one read.
        if (name.empty() || _reading.contains(name)) continue;
        // The store is only read, and an atlas is made of its own data and picture: nothing is shared.
        _reading.emplace(name, std::async(std::launch::async, [resources = _resources, name] { return Read(*resources, name); }));
    }
}

std::shared_ptr<platform::SpriteAtlas> PlatformsAtlasesHolder::GetSpriteAtlas(std::string_view atlasName) {
    if (!_resources) return nullptr;
    if (auto it = _reading.find(atlasName); it != _reading.end()) {
        // Blocks until the worker is done. A future yields its result once, so the entry is erased
        // and a later request reads the atlas afresh.
        auto atlas = it->second.get();
        _reading.erase(it);
        return atlas;
    }
    return Read(*_resources, atlasName);
}

}  // namespace framework
