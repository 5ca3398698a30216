#pragma once
// A sprite atlas: one picture and the named frames cut from it, read from an atlas data asset:
//
//   {"texture": "GraphicPlatforms/Atlases/Menu.x1", "pixelsPerUnit": 100,
//    "frames": {"button": {"x": 0, "y": 0, "w": 64, "h": 64, "border": [l, t, r, b], "pivot": [0.5, 0.5]}}}
//
// x and y are the frame's top-left corner in the picture, in pixels from its top-left corner; borders are the
// nine-slice margins in pixels; the pivot is a fraction of the frame from its bottom-left corner (0.5, 0.5 is
// the centre). The 2x set doubles every pixel figure and pixelsPerUnit, so a sprite keeps its world size.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/Texture.h"

namespace platform {

class ResourceStore;

struct SpriteFrame {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
    int borderLeft = 0, borderTop = 0, borderRight = 0, borderBottom = 0;
    Vec2 pivot{0.5f, 0.5f};
    [[nodiscard]] bool HasBorders() const { return borderLeft > 0 || borderTop > 0 || borderRight > 0 || borderBottom > 0; }
};

class SpriteAtlas {
public:
    SpriteAtlas(std::string name, std::shared_ptr<Texture> texture, float pixelsPerUnit, std::vector<SpriteFrame> frames);

    // Reads the data asset at `dataPath` and the picture it names; none, with the reason, when either is
    // missing or malformed.
    [[nodiscard]] static std::shared_ptr<SpriteAtlas> Load(const ResourceStore& store, std::string_view dataPath,
                                                           std::string* error = nullptr);
    // The data text alone, with the picture given (tests, pictures made in memory).
    [[nodiscard]] static std::shared_ptr<SpriteAtlas> Parse(std::string_view json, std::string name, std::shared_ptr<Texture> texture,
                                                            std::string* error = nullptr, std::string* texturePath = nullptr);

    [[nodiscard]] const std::string& Name() const { return name_; }
    [[nodiscard]] float PixelsPerUnit() const { return pixelsPerUnit_; }
    [[nodiscard]] const std::shared_ptr<Texture>& GetTexture() const { return texture_; }

    // Frame ids are positions in name order, 0 and up; -1 for a name the atlas lacks.
    [[nodiscard]] int IdOf(std::string_view spriteName) const;
    [[nodiscard]] const SpriteFrame* Find(std::string_view spriteName) const;
    [[nodiscard]] const SpriteFrame* At(int id) const;
    [[nodiscard]] std::size_t Count() const { return frames_.size(); }
    [[nodiscard]] const std::vector<SpriteFrame>& Frames() const { return frames_; }
    // A frame's size in world units.
    [[nodiscard]] Vec2 WorldSize(const SpriteFrame& frame) const;

private:
    std::string name_;
    std::shared_ptr<Texture> texture_;
    float pixelsPerUnit_;
    std::vector<SpriteFrame> frames_;  // sorted by name
};

}  // namespace platform
