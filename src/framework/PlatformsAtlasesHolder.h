#pragma once
#include <memory>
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
    void Inject(platform::Container& container);

    // None when the data asset (or the picture it names) is missing.
    [[nodiscard]] std::shared_ptr<platform::SpriteAtlas> GetSpriteAtlas(std::string_view atlasName) const;

private:
    const platform::ResourceStore* _resources = nullptr;
};

}  // namespace framework
