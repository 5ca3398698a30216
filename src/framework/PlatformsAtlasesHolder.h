#pragma once
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {
class Container;
class ResourceStore;
class SpriteAtlas;
}  // namespace platform

namespace framework {

// Finds atlas data assets among the shipped resources, under "GraphicPlatforms/AtlasesData".
class PlatformsAtlasesHolder {
public:
    PlatformsAtlasesHolder() = default;
    PlatformsAtlasesHolder(const PlatformsAtlasesHolder&) = delete;
    PlatformsAtlasesHolder& operator=(const PlatformsAtlasesHolder&) = delete;
    // Waits for the pictures still being read.
    ~PlatformsAtlasesHolder();

    void Inject(platform::Container& container);

    // Starts reading every atlas whose data name ends in ".<suffix>" ("x1", "x2") on threads of its own, so
    // the frame that first draws one does not decode its picture.
    void Preload(std::string_view suffix);

    // None when the data asset (or the picture it names) is missing. An atlas being read ahead is waited for
    // and handed over (the holder keeps no copy).
    [[nodiscard]] std::shared_ptr<platform::SpriteAtlas> GetSpriteAtlas(std::string_view atlasName);

private:
    const platform::ResourceStore* _resources = nullptr;
    std::map<std::string, std::future<std::shared_ptr<platform::SpriteAtlas>>, std::less<>> _reading;
};

}  // namespace framework
