#pragma once
// A nine-slice sprite: the frame's borders keep their size while the edges and the centre stretch to the
// sprite's width and height, given in pixels at 100 pixels to a world unit.

#include <memory>
#include <string>

#include "platform/Sprite.h"

namespace platform {

class SlicedSprite : public Sprite {
public:
    SlicedSprite() = default;
    SlicedSprite(std::string atlasName, std::string spriteName, Vec2 dimensions = {});

    // Width and height in pixels; zero on an axis means the frame's own size.
    void SetDimensions(Vec2 pixels);
    [[nodiscard]] Vec2 Dimensions();
    // Without the centre, only the border is drawn.
    void SetFillCenter(bool fill) { fillCenter_ = fill; }
    [[nodiscard]] bool FillCenter() const { return fillCenter_; }

    [[nodiscard]] Vec2 Size() override;

protected:
    void BuildPieces(const SpriteAtlas& atlas, const SpriteFrame& frame, Vec2 size, std::vector<QuadPiece>& out) override;
    // On a software renderer the nine pieces are stretched once into a picture of the size drawn, which is
    // then copied pixel for pixel each frame.
    Texture* Prepare(RenderContext& context, const SpriteAtlas& atlas, const SpriteFrame& frame, Vec2 size,
                     std::vector<QuadPiece>& out) override;

private:
    Vec2 dimensions_{};
    bool fillCenter_ = true;
};

}  // namespace platform
