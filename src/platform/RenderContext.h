#pragma once
// What a drawn component gets while one camera draws: the renderer, the camera's mapping from world to
// screen pixels, and the shared font and atlas services; plus the textured-quad drawing they all share.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/Camera.h"
#include "platform/Color.h"
#include "platform/Math.h"
#include "platform/Texture.h"

struct SDL_Rect;
struct SDL_Texture;

namespace platform {

class BakedPictures;
struct BakeJob;
class Camera;
class Fonts;
class SpriteCollections;
class Transform;
struct SpriteMaterial;

// An axis-aligned piece of a picture in the object's local space (world units, y up). (u0, v0) is the
// texture point at the piece's top-left corner, (u1, v1) at its bottom-right, as fractions of the texture.
struct QuadPiece {
    Vec2 min, max;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

class RenderContext {
public:
    RenderContext(const RenderDevice& device, const Camera& camera, int screenWidth, int screenHeight, Fonts* fonts,
                  SpriteCollections* collections, bool softwareRenderer = false, std::uint64_t frame = 0,
                  BakedPictures* bakedPictures = nullptr);

    [[nodiscard]] const RenderDevice& Device() const { return device_; }
    [[nodiscard]] const Camera& GetCamera() const { return camera_; }
    [[nodiscard]] int ScreenWidth() const { return screenWidth_; }
    [[nodiscard]] int ScreenHeight() const { return screenHeight_; }
    // Screen pixels per world unit (vertical axis), the scale text is rasterised at.
    [[nodiscard]] float PixelsPerUnit() const { return ppu_.y; }
    [[nodiscard]] Fonts* GetFonts() const { return fonts_; }
    [[nodiscard]] SpriteCollections* GetCollections() const { return collections_; }
    // A software renderer tints and stretches pixel by pixel; components then prefer pictures made ahead at
    // their final size and colour.
    [[nodiscard]] bool SoftwareRenderer() const { return software_; }
    // The stretched pictures the sprites share; none without a render system that keeps them.
    [[nodiscard]] BakedPictures* GetBakedPictures() const { return bakedPictures_; }
    // Screen pixels per local unit along the object's x and y axes, and whether it is turned on screen.
    [[nodiscard]] Vec2 ScreenScaleOf(const Transform& transform) const;
    [[nodiscard]] bool IsAxisAligned(const Transform& transform) const;
    // The part of a rectangle of the object's local space (x, y from its bottom-left corner) that lands on
    // the screen; none when nothing does or the object is turned.
    [[nodiscard]] std::optional<Rect> VisiblePart(const Transform& transform, const Rect& local) const;

    // Draws the pieces of one texture placed by the transform, tinted by the colour; the material may turn
    // the picture grey. Pieces wholly off screen are skipped.
    void DrawPieces(Texture& texture, std::span<const QuadPiece> pieces, const Transform& transform, Color color,
                    const SpriteMaterial* material = nullptr);

    [[nodiscard]] std::size_t DrawCalls() const { return drawCalls_; }
    // The render system's count of frames, for pictures kept while they are drawn.
    [[nodiscard]] std::uint64_t Frame() const { return frame_; }
    // A pass ahead of the frames that will draw the same objects, which draws nothing: sprites add the
    // pictures they would bake to `bakes` instead of baking them, texts are not laid out, and the pieces of
    // the pictures in `prepare` that would be drawn from a stretched copy add it to `stretches`.
    struct StretchJob {
        std::shared_ptr<Texture> picture;
        int x = 0, y = 0, w = 0, h = 0;  // texels
        int width = 0, height = 0;       // pixels
        friend bool operator==(const StretchJob&, const StretchJob&) = default;
    };
    struct AheadPass {
        std::vector<BakeJob>* bakes = nullptr;
        std::vector<std::shared_ptr<Texture>> prepare;
        std::vector<StretchJob> stretches;
    };
    void RunAhead(AheadPass* pass) { ahead_ = pass; }
    [[nodiscard]] AheadPass* Ahead() const { return ahead_; }

private:
    struct Mapping {
        // The object's local -> screen mapping: origin and the images of the unit axes.
        Vec2 origin{}, axisX{}, axisY{};
        bool axisAligned = false;
    };
    [[nodiscard]] Mapping MappingOf(const Transform& transform) const;
    void Submit(Texture& texture, std::span<const QuadPiece> pieces, Color color);
    // Whether a pass over this many more pixels fits this frame's share for finding pictures' cores.
    void SubmitTurned(Texture& texture, std::span<const QuadPiece> pieces, Color color);
    [[nodiscard]] bool MayAnalyse(long pixels);
    // Whether turned pieces and see-through fills may be drawn straight into the software renderer's picture.
    [[nodiscard]] bool DrawsStraight() const;
    [[nodiscard]] const AlphaCores* CoresOf(Texture& texture);
    [[nodiscard]] const AlphaCores* StretchedCoresOf(Texture& texture, SDL_Texture* stretched, long pixels);
    // Copies src to dst of the same size, tinted; an opaque piece unblended, one with cores in parts.
    void CopyPlainly(SDL_Texture* drawn, const SDL_Rect& src, const SDL_Rect& dst, Color color, bool opaque, const AlphaCores* cores);
    // Copies src to dst of the same size, the opaque core unblended and the clear one left out; false (nothing
    // drawn) when neither core touches the piece.
    bool CopyInParts(SDL_Texture* drawn, const SDL_Rect& src, const SDL_Rect& dst, const AlphaCores& cores, bool opaqueTint);

    // Pictures are looked at a few a frame, so a screen of new ones does not make one long frame.
    static constexpr long kAnalysedPixelsPerFrame = 512L * 1024L;
    static constexpr long kMaxAnalysedPicture = 1024L * 1024L;
    // A plain picture's piece (every pixel `argb`) as a filled rectangle with the pixels its copy would give.
    void FillPlain(const SDL_Rect& dst, std::uint32_t argb, Color color);

    RenderDevice device_;
    const Camera& camera_;
    int screenWidth_, screenHeight_;
    Vec2 ppu_;
    Fonts* fonts_;
    SpriteCollections* collections_;
    bool software_;
    std::uint64_t frame_;  // the render system's count, for pictures kept from frame to frame
    BakedPictures* bakedPictures_;
    AheadPass* ahead_ = nullptr;
    Mapping map_;  // of the current DrawPieces call
    std::size_t drawCalls_ = 0;
    long analyseBudget_ = kAnalysedPixelsPerFrame;
};

}  // namespace platform
