#pragma once
// A sprite from an atlas: the atlas by name (found through SpriteCollections, in the current art
// resolution) or given directly, the frame by name, a colour with alpha, flips, an optional pivot and an
// optional clip. Its native size is the frame's size in world units, times the object's scale.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "platform/BakedPictures.h"
#include "platform/Camera.h"
#include "platform/RenderContext.h"
#include "platform/Renderable.h"
#include "platform/SpriteAtlas.h"

namespace platform {

class Sprite : public Renderable {
public:
    Sprite() = default;
    Sprite(std::string atlasName, std::string spriteName);

    // The atlas by name; the frame name is kept.
    void SetAtlas(std::string atlasName);
    // An atlas object (an answer to a late request, a test atlas); its name becomes the atlas name.
    void SetAtlas(std::shared_ptr<SpriteAtlas> atlas);
    [[nodiscard]] const std::string& AtlasName() const { return atlasName_; }
    // The atlas now in use; none while it is not available.
    [[nodiscard]] std::shared_ptr<SpriteAtlas> Atlas();

    // Switches to the frame of that name; false, with nothing changed, when the atlas lacks it or is not
    // available.
    bool SetSprite(std::string_view spriteName);
    // Scene data: both names, unchecked (the atlas may load later).
    void SetSprite(std::string atlasName, std::string spriteName);
    bool SetSpriteId(int id);
    // The id of a frame of this sprite's atlas; -1 when there is none.
    [[nodiscard]] int GetSpriteIdByName(std::string_view spriteName);
    [[nodiscard]] const std::string& SpriteName() const { return spriteName_; }
    [[nodiscard]] int SpriteId();
    [[nodiscard]] const SpriteFrame* Frame();

    void SetFlipX(bool flip) { flipX_ = flip; }
    void SetFlipY(bool flip) { flipY_ = flip; }
    [[nodiscard]] bool FlipX() const { return flipX_; }
    [[nodiscard]] bool FlipY() const { return flipY_; }
    // Overrides the frame's pivot (fractions from the bottom-left corner); none restores it.
    void SetPivot(std::optional<Vec2> pivot) { pivot_ = pivot; }
    [[nodiscard]] Vec2 Pivot();
    // Shows only part of the sprite: fractions of its rectangle from the bottom-left corner.
    void SetClip(std::optional<Rect> clip) { clip_ = clip; }
    [[nodiscard]] const std::optional<Rect>& Clip() const { return clip_; }

    // World units before the object's scale.
    [[nodiscard]] virtual Vec2 Size();
    // The sprite's rectangle in local space (before flips and clip).
    [[nodiscard]] Rect LocalBounds();

    void Render(RenderContext& context) override;

protected:
    // The frame cut into pieces at the sprite's size, its bottom-left corner at the origin.
    virtual void BuildPieces(const SpriteAtlas& atlas, const SpriteFrame& frame, Vec2 size, std::vector<QuadPiece>& out);
    // The picture to draw and its pieces (as BuildPieces); by default the atlas's picture. On a software
    // renderer a frame drawn at another size than its own is stretched once into a picture of the size drawn,
    // which is then copied pixel for pixel each frame (a picture too large to keep is stretched as it is drawn).
    virtual Texture* Prepare(RenderContext& context, const SpriteAtlas& atlas, const SpriteFrame& frame, Vec2 size,
                             std::vector<QuadPiece>& out);

    // The picture `pieces` (laid out as BuildPieces lays them for `size`) make at `width` x `height` pixels,
    // kept until the key changes and shared with the sprites that bake the same (through the context); none
    // when it cannot be made.
    using BakeKey = platform::BakeKey;
    static constexpr int kMaxBakedSide = 4096;
    static constexpr long kMaxBakedPixels = 1024L * 1024L;
    // The picture made for the key, or one another sprite made for it (through the context); the one made
    // before it is kept as a spare while it is drawn in the last frames, as a moving sprite's rounding swaps
    // between two sizes.
    Texture* Baked(RenderContext& context, const BakeKey& key, const std::shared_ptr<Texture>& source, std::span<const QuadPiece> pieces);
    // The pixel size the sprite lands at on a software renderer when it should be baked there (on screen);
    // none otherwise. `limitArea` leaves pictures of more than kMaxBakedPixels to be stretched as they are
    // drawn (a sky that reaches far past the screen is cut to the screen each frame instead of being kept whole).
    [[nodiscard]] std::optional<std::pair<int, int>> BakeSize(RenderContext& context, const SpriteFrame& frame, Vec2 size,
                                                              bool limitArea) const;

private:
    // A frame stretched to more pixels than a baked picture may hold: only the whole texels that reach the
    // screen are baked, into one piece.
    Texture* PrepareVisibleWindow(RenderContext& context, const SpriteAtlas& atlas, const SpriteFrame& frame, Vec2 size,
                                  std::vector<QuadPiece>& out);

private:
    std::string atlasName_;
    std::string spriteName_;
    std::shared_ptr<SpriteAtlas> atlas_;
    bool atlasGiven_ = false;
    std::uint64_t atlasGeneration_ = 0;
    bool flipX_ = false, flipY_ = false;
    std::optional<Vec2> pivot_;
    std::optional<Rect> clip_;
    std::vector<QuadPiece> pieces_;
    struct BakedPicture {
        BakeKey key;
        std::shared_ptr<Texture> picture;
        std::uint64_t frame = 0;
    };
    BakedPicture baked_, spare_;
};

}  // namespace platform
