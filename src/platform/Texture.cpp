/*
 * Keeps a picture as ARGB pixels in memory and derives from it, on demand, what drawing needs: a
 * renderer texture, copies stretched to a target size, a grey version and knowledge of which areas
 * are fully opaque or clear. Loading, decoding and blank creation all pass through one function
 * that settles the pixel format, and the rest of the code reads the pixels on that assumption. The
 * derived data are caches of those pixels, so a pixel change has to drop them or mark them stale.
 * Renderer textures are stored with the device that made them and are destroyed through SDL only
 * while that device lives.
 */
#include "platform/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {
namespace {

// Callers may pass null when they don't want the reason; the message is then dropped.
void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// The pitch counts bytes and may include padding after the last pixel, so the step to row y is
// made on a byte pointer before the cast to 32-bit pixels.
std::uint32_t* Row(SDL_Surface* s, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
}

// Smaller cores are not worth the copies they split a piece into.
constexpr int kMinCoreSide = 8;
// Applies on top of the side limit: a core 8 wide must be at least 128 high to reach 1024 texels.
constexpr long kMinCoreArea = 32L * 32L;

// Columns from `from` up to but not including `to`. The default is empty, so a row without a
// matching pixel ends any rectangle that reaches it.
struct Run {
    int from = 0, to = 0;
};

// The largest rectangle of whole rows' runs: rows in a row, each run narrowed to what they share.
TexelRect LargestRect(const std::vector<Run>& runs) {
    TexelRect best;
    long bestArea = 0;
    const int rows = static_cast<int>(runs.size());
    // Each row in turn is tried as the top, and the rectangle grows downwards while its columns
    // shrink to the shared ones. With runs 0-40, 10-50 and 10-50, top 0 gives areas 40, 60 and 90;
    // top 1 could reach at most 40 * 2 = 80 and stops at once. The best, 30 by 3, is then refused
    // for its height.
    for (int top = 0; top < rows; ++top) {
        int from = runs[top].from, to = runs[top].to;
        for (int bottom = top; bottom < rows && to > from; ++bottom) {
            from = std::max(from, runs[bottom].from);
            to = std::min(to, runs[bottom].to);
            // Narrower only from here on: even every row left would not beat the best.
            if (to <= from || static_cast<long>(to - from) * (rows - top) <= bestArea) break;
            const long area = static_cast<long>(to - from) * (bottom - top + 1);
            if (area > bestArea) {
                bestArea = area;
                best = {from, top, to - from, bottom - top + 1};
            }
        }
    }
    // An empty rectangle stands for no core worth using.
    if (best.w < kMinCoreSide || best.h < kMinCoreSide || bestArea < kMinCoreArea) return {};
    return best;
}

}  // namespace

// Expects 32-bit pixels with alpha in the top byte. As a row contributes just its longest run, a
// core may be smaller than the largest possible rectangle, but every pixel inside it is of the
// kind asked for.
AlphaCores FindAlphaCores(const std::uint32_t* pixels, int pitchBytes, int width, int height) {
    if (!pixels || width <= 0 || height <= 0) return {};
    // Each row's longest run of opaque and of clear pixels.
    std::vector<Run> opaque(static_cast<std::size_t>(height)), clear(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitchBytes);
        Run bestOpaque, bestClear;
        int opaqueFrom = -1, clearFrom = -1;
        // Runs one step past the row so that a run touching the right edge is closed too. Alphas
        // FF FF 00 FF give opaque runs 0-2 and 3-4, the second closed at x = 4; the first is
        // longer and is kept. Of equally long runs the leftmost stays.
        for (int x = 0; x <= width; ++x) {
            const std::uint32_t alpha = x < width ? row[x] >> 24 : 1;  // past the end: neither
            if (alpha == 0xFF) {
                if (opaqueFrom < 0) opaqueFrom = x;
            } else if (opaqueFrom >= 0) {
                if (x - opaqueFrom > bestOpaque.to - bestOpaque.from) bestOpaque = {opaqueFrom, x};
                opaqueFrom = -1;
            }
            if (alpha == 0) {
                if (clearFrom < 0) clearFrom = x;
            } else if (clearFrom >= 0) {
                if (x - clearFrom > bestClear.to - bestClear.from) bestClear = {clearFrom, x};
                clearFrom = -1;
            }
        }
        opaque[static_cast<std::size_t>(y)] = bestOpaque;
        clear[static_cast<std::size_t>(y)] = bestClear;
    }
    return {LargestRect(opaque), LargestRect(clear)};
}

void SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

// Takes over the surface. After this the pixels are ARGB8888, which the shifts in PixelAt,
// SetPixel and Greyscale and the alpha tests rely on.
std::shared_ptr<Texture> Texture::FromSurface(SurfacePtr surface, std::string* error) {
    if (!surface) {
        SetError(error, "no picture");
        return nullptr;
    }
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SurfacePtr converted(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!converted) {
            SetError(error, std::string("cannot convert the picture: ") + SDL_GetError());
            return nullptr;
        }
        surface = std::move(converted);
    }
    std::shared_ptr<Texture> texture(new Texture());
    // The size is read first, because the surface is moved away below.
    texture->width_ = surface->w;
    texture->height_ = surface->h;
    texture->surface_ = std::move(surface);
    return texture;
}

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& file, std::string* error) {
    SurfacePtr surface(IMG_Load(file.string().c_str()));
    if (!surface) {
        SetError(error, "cannot load the picture " + file.string() + ": " + IMG_GetError());
        return nullptr;
    }
    return FromSurface(std::move(surface), error);
}

std::shared_ptr<Texture> Texture::Decode(std::string_view bytes, std::string* error) {
    if (bytes.empty()) {
        SetError(error, "no picture data");
        return nullptr;
    }
    // SDL reads the caller's bytes in place without copying them, so they must stay valid during
    // the decoding. The 1 passed to IMG_Load_RW closes the stream whether or not decoding
    // succeeds.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SurfacePtr surface(rw ? IMG_Load_RW(rw, 1) : nullptr);
    if (!surface) {
        SetError(error, std::string("cannot decode the picture: ") + IMG_GetError());
        return nullptr;
    }
    return FromSurface(std::move(surface), error);
}

// Sizes below 1 become 1, so a request for 0 by 5 gives a clear picture of 1 by 5.
std::shared_ptr<Texture> Texture::Blank(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return nullptr;
    SDL_FillRect(surface.get(), nullptr, 0);
    return FromSurface(std::move(surface));
}

// Initialises the decoders ahead of time; otherwise the first load of each kind does it.
void Texture::PrepareDecoders() { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); }

Texture::~Texture() { DestroyGpuCopy(); }

void Texture::DestroyGpuCopy() {
    // The renderer frees its textures itself when it goes; only a live one may be asked.
    if (gpu_ && !gpuDevice_.alive.expired()) SDL_DestroyTexture(gpu_);
    // Forgotten even when nothing was destroyed: with its renderer gone, the pointer no longer
    // leads to a texture.
    gpu_ = nullptr;
    gpuDevice_ = {};
    DestroyStretchedCopies();
}

// Follows the same rule as DestroyGpuCopy, then resets the whole entry, so its cores and its reuse
// mark go with the texture and the place counts as free.
void Texture::Stretch::Destroy() {
    if (gpu && !device.alive.expired()) SDL_DestroyTexture(gpu);
    *this = {};
}

void Texture::DestroyStretchedCopies() {
    for (Stretch& kept : stretched_) kept.Destroy();
}

Color Texture::PixelAt(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    const std::uint32_t p = Row(surface_.get(), y)[x];
    // The casts keep the low byte after each shift: 0x80FF4020 reads as red FF, green 40, blue 20,
    // alpha 80.
    return Color::FromRgba32(static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p),
                             static_cast<std::uint8_t>(p >> 24));
}

void Texture::SetPixel(int x, int y, Color color) {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Row(surface_.get(), y)[x] = (std::uint32_t{Color::ChannelByte(color.a)} << 24) | (std::uint32_t{Color::ChannelByte(color.r)} << 16) |
                                (std::uint32_t{Color::ChannelByte(color.g)} << 8) | Color::ChannelByte(color.b);
    // Each call drops the caches, so setting many pixels between draws costs one refresh of the
    // renderer's copy but repeats this clearing every time.
    Invalidate();
}

// Must follow any change to the pixels. The main renderer copy is only marked stale, since Upload
// can refill it in place, while the other derived data are dropped and made again when asked for.
// Holders of an earlier Greyscale result keep the old picture.
void Texture::Invalidate() {
    gpuStale_ = true;
    DestroyStretchedCopies();
    greyscale_.reset();
    opaque_.clear();
    cores_.reset();
    opaqueAll_ = false;
    plain_.reset();
}

// Scans the whole picture on the first call and answers from memory until Invalidate or Release.
// The reference points into that cache, so it must not be used after either.
const AlphaCores& Texture::Analyse() {
    if (!cores_) cores_ = surface_ ? FindAlphaCores(static_cast<const std::uint32_t*>(surface_->pixels), surface_->pitch, width_, height_) : AlphaCores{};
    return *cores_;
}

// Answers by the cheapest means first: the remembered rectangles, then the opaque core, then a
// scan that stops at the first pixel not fully opaque. The core helps only once Analyse has run,
// as this method doesn't start it. An empty rectangle counts as not opaque.
bool Texture::IsOpaque(int x, int y, int w, int h) {
    if (!surface_) return false;
    x = std::clamp(x, 0, width_);
    y = std::clamp(y, 0, height_);
    // Cuts off what lies past the right edge: x 90 with w 20 in a picture 100 wide looks at
    // columns 90 to 99.
    w = std::clamp(w, 0, width_ - x);
    h = std::clamp(h, 0, height_ - y);
    if (w == 0 || h == 0) return false;
    if (opaqueAll_) return true;
    const auto key = (std::uint64_t(std::uint16_t(x)) << 48) | (std::uint64_t(std::uint16_t(y)) << 32) | (std::uint64_t(std::uint16_t(w)) << 16) |
                     std::uint64_t(std::uint16_t(h));
    if (auto it = opaque_.find(key); it != opaque_.end()) return it->second;
    // A piece the screen's edge cuts is a new rectangle at each frame.
    if (const TexelRect core = cores_ ? cores_->opaque : TexelRect{};
        !core.Empty() && x >= core.x && y >= core.y && x + w <= core.x + core.w && y + h <= core.y + core.h)
        return true;
    bool opaque = true;
    for (int row = y; row < y + h && opaque; ++row) {
        const std::uint32_t* pixels = Row(surface_.get(), row);
        for (int col = x; col < x + w; ++col)
            if ((pixels[col] >> 24) != 0xFF) {
                opaque = false;
                break;
            }
    }
    // A picture cut into many pieces asks about many rectangles; the memo stays small all the same.
    if (opaque_.size() > 256) opaque_.clear();
    opaque_.emplace(key, opaque);
    return opaque;
}

SDL_Texture* Texture::Upload(const RenderDevice& device) {
    if (Empty() || !device.Valid()) return nullptr;
    // The address alone isn't proof, since a new renderer may be allocated where a dead one was;
    // `alive` settles it.
    const bool sameDevice = gpu_ && gpuDevice_.renderer == device.renderer && !gpuDevice_.alive.expired();
    if (sameDevice && !gpuStale_) return gpu_;
    if (sameDevice && gpuStale_) {
        // Refills the existing texture, which keeps its blend and scale modes. If that fails, the
        // code below builds a new one.
        if (SDL_UpdateTexture(gpu_, nullptr, surface_->pixels, surface_->pitch) == 0) {
            gpuStale_ = false;
            return gpu_;
        }
    }
    // Also destroys the stretched copies, so they are made again for the new device.
    DestroyGpuCopy();
    gpu_ = SDL_CreateTextureFromSurface(device.renderer, surface_.get());
    if (!gpu_) return nullptr;
    SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(gpu_, SDL_ScaleModeLinear);
    gpuDevice_ = device;
    gpuStale_ = false;
    return gpu_;
}

// The rectangle x, y, w, h is in the picture's texels, width and height are the size wanted. Null
// means no copy could be had, including when every place was already used in this frame. A copy
// last used in frame 10 survives through frame 12 and is dropped at 13.
SDL_Texture* Texture::StretchedCopy(const RenderDevice& device, int x, int y, int w, int h, int width, int height, std::uint64_t frame) {
    if (Empty() || !device.Valid() || w <= 0 || h <= 0 || width <= 0 || height <= 0) return nullptr;
    if (x < 0 || y < 0 || x + w > width_ || y + h > height_) return nullptr;
    for (Stretch& kept : stretched_) {
        // One not drawn in the last frames is let go, so a picture settled at one size keeps one copy.
        if (kept.gpu && (kept.device.renderer != device.renderer || kept.device.alive.expired() || kept.frame + 2 < frame)) kept.Destroy();
        if (kept.gpu && kept.x == x && kept.y == y && kept.w == w && kept.h == h && kept.width == width && kept.height == height) {
            // Also replaces a later frame set by AdoptStretchedCopy, so once drawn the copy ages
            // like the others.
            kept.frame = frame;
            kept.reused = true;
            return kept.gpu;
        }
    }
    // The place of the one drawn longest ago; none when both were drawn in this frame.
    Stretch* slot = nullptr;
    for (Stretch& kept : stretched_) {
        if (kept.gpu && kept.frame == frame) continue;
        // A free place wins over a used one; among used ones the oldest frame wins.
        if (!slot || !kept.gpu || (slot->gpu && kept.frame < slot->frame)) slot = &kept;
    }
    if (!slot) return nullptr;
    slot->Destroy();
    // Stretched straight into the renderer's copy: the picture costs no second copy in memory.
    SDL_Texture* gpu = SDL_CreateTexture(device.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!gpu) return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    bool made = false;
    if (SDL_LockTexture(gpu, nullptr, &pixels, &pitch) == 0) {
        SurfacePtr target(SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, pitch, SDL_PIXELFORMAT_ARGB8888));
        const SDL_Rect from{x, y, w, h};
        made = target && SDL_SoftStretchLinear(surface_.get(), &from, target.get(), nullptr) == 0;
        // The surface only borrows the locked pixels, so it goes before unlocking ends their
        // validity.
        target.reset();
        SDL_UnlockTexture(gpu);
    }
    // Covers a failed lock, a failed surface and a failed stretch alike; the texture isn't in a
    // place yet and must be destroyed here.
    if (!made) {
        SDL_DestroyTexture(gpu);
        return nullptr;
    }
    SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_BLEND);
    *slot = Stretch{gpu, device, x, y, w, h, width, height, frame};
    return gpu;
}

// Returns null for an unknown copy or one not analysed yet. With `analyse` false it only reports
// cores found earlier. The pointer leads into the copy's entry and ends with it.
const AlphaCores* Texture::StretchedCores(SDL_Texture* copy, bool analyse) {
    for (Stretch& kept : stretched_) {
        if (!copy || kept.gpu != copy) continue;
        // A copy made for one draw only (a size passed through) is not worth the look.
        if (kept.cores || !analyse || !kept.reused || kept.device.alive.expired()) return kept.cores ? &*kept.cores : nullptr;
        // A software renderer's picture keeps its pixels: locking it reads them.
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(copy, nullptr, &pixels, &pitch) != 0) return nullptr;
        kept.cores = FindAlphaCores(static_cast<const std::uint32_t*>(pixels), pitch, kept.width, kept.height);
        SDL_UnlockTexture(copy);
        return &*kept.cores;
    }
    return nullptr;
}

// Does the stretching without a renderer and leaves the cached copies alone. The result owns its
// pixels and suits AdoptStretchedCopy with the same source rectangle.
SurfacePtr Texture::StretchedPixels(int x, int y, int w, int h, int width, int height) const {
    if (Empty() || w <= 0 || h <= 0 || width <= 0 || height <= 0 || x < 0 || y < 0 || x + w > width_ || y + h > height_) return nullptr;
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    const SDL_Rect from{x, y, w, h};
    if (!target || SDL_SoftStretchLinear(surface_.get(), &from, target.get(), nullptr) != 0) return nullptr;
    return target;
}

// Puts ready pixels in the cache ahead of their first draw; their own size becomes the target
// size. `keepUntil` postdates the entry: with frame 100 and keepUntil 110 an undrawn copy lasts
// through frame 112. True also means that an equal copy was already there.
bool Texture::AdoptStretchedCopy(const RenderDevice& device, int x, int y, int w, int h, SurfacePtr pixels, std::uint64_t frame,
                                 std::uint64_t keepUntil) {
    if (!pixels || Empty() || !device.Valid()) return false;
    const int width = pixels->w, height = pixels->h;
    Stretch* slot = nullptr;
    for (Stretch& kept : stretched_) {
        if (kept.gpu && (kept.device.renderer != device.renderer || kept.device.alive.expired() || kept.frame + 2 < frame)) kept.Destroy();
        if (kept.gpu && kept.x == x && kept.y == y && kept.w == w && kept.h == h && kept.width == width && kept.height == height) {
            kept.frame = std::max(kept.frame, keepUntil);
            return true;
        }
        // The search goes on after a free place is found, because a later place may already hold
        // this very copy.
        if (!kept.gpu) slot = &kept;
    }
    // Only into a free place: a copy drawn now is never pushed out for one drawn later.
    if (!slot) return false;
    SDL_Texture* gpu = SDL_CreateTexture(device.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!gpu) return false;
    if (SDL_UpdateTexture(gpu, nullptr, pixels->pixels, pixels->pitch) != 0) {
        SDL_DestroyTexture(gpu);
        return false;
    }
    SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_BLEND);
    *slot = Stretch{gpu, device, x, y, w, h, width, height, std::max(frame, keepUntil)};
    return true;
}

std::shared_ptr<Texture> Texture::Greyscale() {
    if (Empty()) return nullptr;
    if (greyscale_) return greyscale_;
    // Converting to the format it already has yields a separate copy, so the original's pixels
    // stay untouched.
    SurfacePtr copy(SDL_ConvertSurfaceFormat(surface_.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!copy) return nullptr;
    for (int y = 0; y < copy->h; ++y) {
        std::uint32_t* row = Row(copy.get(), y);
        for (int x = 0; x < copy->w; ++x) {
            const std::uint32_t p = row[x];
            const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // Rec. 601 luma, the usual weights for a grey-scale sprite effect.
            const auto l = static_cast<std::uint32_t>(std::lround(0.299 * r + 0.587 * g + 0.114 * b));
            // Alpha is kept. Opaque pure red gives 0.299 * 255 = 76.2, so 0xFF4C4C4C; the weights
            // add up to 1, so the result never exceeds 255 and can't spill into the next channel.
            row[x] = (p & 0xFF000000u) | (l << 16) | (l << 8) | l;
        }
    }
    greyscale_ = FromSurface(std::move(copy));
    return greyscale_;
}

// Gives up the pixels as well as all caches and leaves a picture of size 0, for which the drawing
// methods return null. A Greyscale result held elsewhere lives on.
void Texture::Release() {
    DestroyGpuCopy();
    surface_.reset();
    greyscale_.reset();
    opaque_.clear();
    cores_.reset();
    opaqueAll_ = false;
    plain_.reset();
    width_ = height_ = 0;
}

// Writes the pixels in memory, so changes not yet uploaded are included and no renderer is needed.
bool Texture::SavePng(const std::filesystem::path& file, std::string* error) const {
    if (Empty()) {
        SetError(error, "no picture to save");
        return false;
    }
    if (IMG_SavePNG(surface_.get(), file.string().c_str()) != 0) {
        SetError(error, "cannot save " + file.string() + ": " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace platform
