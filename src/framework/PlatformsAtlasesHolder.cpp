#include "framework/PlatformsAtlasesHolder.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "framework/GraphicPlatformUtils.h"
#include "framework/PlatformsAtlasData.h"
#include "platform/Container.h"
#include "platform/ResourceStore.h"
#include "platform/SpriteAtlas.h"

namespace framework {
namespace {

std::string DataFolder() {
    return std::string(GraphicPlatformUtils::GraphicPlatformsFolderName) + "/" + std::string(GraphicPlatformUtils::AtlasesDataFolderName);
}

std::shared_ptr<platform::SpriteAtlas> Read(const platform::ResourceStore& resources, const std::string& path) {
    auto data = PlatformsAtlasData::Load(resources, path);
    return data ? data->SpriteAtlas() : nullptr;
}

}  // namespace

PlatformsAtlasesHolder::~PlatformsAtlasesHolder() {
    for (auto& [name, reading] : _reading)
        if (reading.valid()) reading.wait();
}

void PlatformsAtlasesHolder::Inject(platform::Container& container) { _resources = container.TryResolve<platform::ResourceStore>(); }

void PlatformsAtlasesHolder::Preload(std::string_view suffix) {
    if (!_resources || suffix.empty()) return;
    const std::string ending = "." + std::string(suffix);
    for (const auto& root : _resources->Roots()) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(root / DataFolder(), error)) {
            std::string name = std::string(platform::StripResourceExtension(entry.path().filename().string()));
            if (name.size() <= ending.size() || name.compare(name.size() - ending.size(), ending.size(), ending) != 0) continue;
            if (_reading.contains(name)) continue;
            // The store is only read, and an atlas is made of its own data and picture: nothing is shared.
            auto reading = std::async(std::launch::async, [resources = _resources, path = DataFolder() + "/" + name] { return Read(*resources, path); });
            _reading.emplace(std::move(name), std::move(reading));
        }
    }
}

std::shared_ptr<platform::SpriteAtlas> PlatformsAtlasesHolder::GetSpriteAtlas(std::string_view atlasName) {
    if (!_resources) return nullptr;
    if (auto it = _reading.find(atlasName); it != _reading.end()) {
        auto atlas = it->second.get();
        _reading.erase(it);
        if (atlas) return atlas;
    }
    return Read(*_resources, DataFolder() + "/" + std::string(atlasName));
}

}  // namespace framework
