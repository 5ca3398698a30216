#pragma once
#include <future>
#include <map>
#include <memory>
#include <span>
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
    // Waits for the atlases still being read.
    ~PlatformsAtlasesHolder();

    void Inject(platform::Container& container);

    // Starts reading these atlases (data names, "Menu.x1") on threads of their own, so the frame that first
    // draws one waits at most for the rest of its reading. Only atlases that are about to be drawn belong
    // here: one read ahead stays decoded until it is asked for.
    void ReadAhead(std::span<const std::string> atlasNames);

    // None when the data asset (or the picture it names) is missing. An atlas being read ahead is waited for
    // and handed over (the holder keeps no copy).
    [[nodiscard]] std::shared_ptr<platform::SpriteAtlas> GetSpriteAtlas(std::string_view atlasName);

private:
    const platform::ResourceStore* _resources = nullptr;
    std::map<std::string, std::future<std::shared_ptr<platform::SpriteAtlas>>, std::less<>> _reading;
};

}  // namespace framework
