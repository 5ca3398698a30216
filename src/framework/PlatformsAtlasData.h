#pragma once
// One atlas data asset of the art switch ("GraphicPlatforms/AtlasesData/<Atlas>.x1" or ".x2"): the atlas of
// one resolution, which the editor's refresh may replace.

#include <memory>
#include <string>
#include <string_view>

namespace platform {
class ResourceStore;
class SpriteAtlas;
}  // namespace platform

namespace framework {

class PlatformsAtlasData {
public:
    explicit PlatformsAtlasData(std::shared_ptr<platform::SpriteAtlas> atlas) : _spriteAtlas(std::move(atlas)) {}

    // The asset at the resource path, or none when it (or the picture it names) is missing.
    [[nodiscard]] static std::unique_ptr<PlatformsAtlasData> Load(const platform::ResourceStore& resources, std::string_view path);

    [[nodiscard]] const std::shared_ptr<platform::SpriteAtlas>& SpriteAtlas() const { return _spriteAtlas; }
    void Refresh(std::shared_ptr<platform::SpriteAtlas> atlas) { _spriteAtlas = std::move(atlas); }

private:
    std::shared_ptr<platform::SpriteAtlas> _spriteAtlas;
};

// The name of one atlas, as an editor list of atlases holds it; nothing in the app reads it.
class AtlasHolderData {
public:
    explicit AtlasHolderData(std::string atlasName) : _atlasName(std::move(atlasName)) {}
    [[nodiscard]] const std::string& AtlasName() const { return _atlasName; }

private:
    std::string _atlasName;
};

}  // namespace framework
