#pragma once
// A picture decoded into memory (32-bit ARGB pixels, straight alpha) with its copy on the renderer, made on
// first draw. Pictures can be made without a renderer: previews and atlases are loaded before anything draws.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/Color.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace platform {

// The renderer that textures are uploaded to, with a token that expires when the renderer is destroyed, so a
// texture that outlives its window never touches a freed renderer.
struct RenderDevice {
    SDL_Renderer* renderer = nullptr;
    std::weak_ptr<const void> alive;
    // The picture a software renderer draws into, when the app made it (headless); turned pieces are drawn
    // straight into it.
    SDL_Surface* target = nullptr;
    [[nodiscard]] bool Valid() const { return renderer != nullptr && !alive.expired(); }
};

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A rectangle of texels; empty when not wide or not high.
struct TexelRect {
    int x = 0, y = 0, w = 0, h = 0;
    [[nodiscard]] bool Empty() const { return w <= 0 || h <= 0; }
    friend bool operator==(const TexelRect&, const TexelRect&) = default;
};

// The largest rectangles (by a quick search) of a picture whose pixels are all fully opaque and all fully
// clear. A plain copy of the picture gives the same pixels when the first is copied without blending and
// the second is left out, so only the rest is blended.
struct AlphaCores {
    TexelRect opaque, clear;
};

// Finds the cores of a picture of 32-bit pixels with alpha in the top byte; rectangles too small to be worth
// a copy of their own are left empty.
[[nodiscard]] AlphaCores FindAlphaCores(const std::uint32_t* pixels, int pitchBytes, int width, int height);

class Texture {
public:
    // Takes the surface and converts it to ARGB8888 when it is in another format. Null for a null surface.
    [[nodiscard]] static std::shared_ptr<Texture> FromSurface(SurfacePtr surface, std::string* error = nullptr);
    // PNG or JPEG from a file or from memory (a downloaded picture).
    [[nodiscard]] static std::shared_ptr<Texture> Load(const std::filesystem::path& file, std::string* error = nullptr);
    [[nodiscard]] static std::shared_ptr<Texture> Decode(std::string_view bytes, std::string* error = nullptr);
    // Transparent pixels.
    [[nodiscard]] static std::shared_ptr<Texture> Blank(int width, int height);
    // Readies the picture decoders once, on the main thread, before pictures are decoded on other threads.
    static void PrepareDecoders();

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    [[nodiscard]] int Width() const { return width_; }
    [[nodiscard]] int Height() const { return height_; }
    [[nodiscard]] bool Empty() const { return !surface_ || width_ == 0 || height_ == 0; }
    // The pixels; none once released.
    [[nodiscard]] SDL_Surface* Surface() const { return surface_.get(); }
    [[nodiscard]] Color PixelAt(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    // After changing the pixels, so the next draw uploads them again.
    void Invalidate();

    // Whether every pixel of the rectangle (texels, clamped to the picture) is fully opaque; remembered per
    // rectangle until the pixels change, so a renderer can copy such a piece without blending it.
    [[nodiscard]] bool IsOpaque(int x, int y, int w, int h);
    // Tells that every pixel is opaque (known from how the picture was made), until the pixels change.
    void MarkOpaque() { opaqueAll_ = !Empty(); }

    // The cores of the whole picture; none until Analyse has run (after the pixels last changed).
    [[nodiscard]] const AlphaCores* KnownCores() const { return cores_ ? &*cores_ : nullptr; }
    // Looks for the cores: one pass over the pixels.
    const AlphaCores& Analyse();
    // The one ARGB value of every pixel, for a picture filled with a single colour (a plain sheet): a software
    // renderer fills such a piece instead of blending the picture pixel by pixel. Forgotten when the pixels change.
    [[nodiscard]] std::optional<std::uint32_t> PlainPixel() const { return plain_; }
    void MarkPlain(std::uint32_t argb) { plain_ = argb; }

    // The renderer's copy (made or remade on demand); null when the device is gone or upload failed.
    [[nodiscard]] SDL_Texture* Upload(const RenderDevice& device);
    // The piece (texels x, y, w, h) stretched smoothly to width x height pixels as a software renderer
    // stretches it when drawn so; drawing it is then a plain copy with the same pixels. Kept while the picture
    // is drawn that way (`frame` counts frames): four pieces or sizes per picture, so the two a moving piece's
    // rounding swaps between, drawn by pieces that share the picture (the strip's cards), outlast the piece
    // the screen's edge cuts anew at each frame; a fifth asked for in one frame gets null and is stretched as
    // it is drawn.
    [[nodiscard]] SDL_Texture* StretchedCopy(const RenderDevice& device, int x, int y, int w, int h, int width, int height,
                                             std::uint64_t frame);
    // The cores of a copy StretchedCopy made, found in its pixels when `analyse` allows, once per copy and
    // only for one asked for again; none when not known.
    [[nodiscard]] const AlphaCores* StretchedCores(SDL_Texture* copy, bool analyse);
    // The pixels StretchedCopy makes for the piece, made on any thread (pixel work alone) while the picture is
    // not changed; none when they cannot be made.
    [[nodiscard]] SurfacePtr StretchedPixels(int x, int y, int w, int h, int width, int height) const;
    // Those pixels handed over ahead of the frames that draw the piece so: kept as StretchedCopy keeps its
    // own, and as if drawn until frame `keepUntil`. False when there is no room for it this frame.
    bool AdoptStretchedCopy(const RenderDevice& device, int x, int y, int w, int h, SurfacePtr pixels, std::uint64_t frame,
                            std::uint64_t keepUntil);
    // The same picture in grey, made once; a grey-scale material draws it over the colour one.
    [[nodiscard]] std::shared_ptr<Texture> Greyscale();

    // Frees the pixels and the renderer's copy; the texture reads as empty afterwards.
    void Release();

    [[nodiscard]] bool SavePng(const std::filesystem::path& file, std::string* error = nullptr) const;

private:
    Texture() = default;
    void DestroyGpuCopy();
    void DestroyStretchedCopies();

    SurfacePtr surface_;
    int width_ = 0;
    int height_ = 0;
    SDL_Texture* gpu_ = nullptr;
    RenderDevice gpuDevice_;
    bool gpuStale_ = false;
    struct Stretch {
        SDL_Texture* gpu = nullptr;
        RenderDevice device;
        int x = 0, y = 0, w = 0, h = 0, width = 0, height = 0;
        std::uint64_t frame = 0;
        std::optional<AlphaCores> cores;
        bool reused = false;  // asked for again after it was made
        void Destroy();
    };
    std::array<Stretch, 4> stretched_;
    std::shared_ptr<Texture> greyscale_;
    std::unordered_map<std::uint64_t, bool> opaque_;
    std::optional<AlphaCores> cores_;
    bool opaqueAll_ = false;
    std::optional<std::uint32_t> plain_;
};

}  // namespace platform
