/*
 * Draws an atlas's sprites at the asked scale, copies them into one picture at their packed
 * places, and writes that picture as a PNG with a JSON data asset describing the frames. The path
 * helpers give the names under which both files are stored, and AtlasCheck uses the same helpers
 * to find them again. With a preview folder given, it also saves versions over a checkerboard for
 * viewing. A failed save ends the work early with a message in the result.
 */
#include "AtlasWriter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

namespace art {
namespace {

// The surface borrows the caller's pixels and does not copy them, so rgba must hold width * height
// * 4 bytes and outlive the call. Freeing the surface leaves them alone; the const_cast is there
// only because SDL takes a non-const pointer.
bool SavePng(const std::vector<std::uint8_t>& rgba, int width, int height, const std::filesystem::path& file, std::string& error) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height, 32, width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = std::string("cannot make a surface: ") + SDL_GetError();
        return false;
    }
    const int rc = IMG_SavePNG(surface, file.string().c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) {
        error = "cannot write " + file.string() + ": " + IMG_GetError();
        return false;
    }
    return true;
}

// The atlas over a grey checkerboard, to look at transparency by eye.
std::vector<std::uint8_t> OverChecker(const std::vector<std::uint8_t>& rgba, int width, int height) {
    std::vector<std::uint8_t> out(rgba.size());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
            // Squares are 16 pixels wide, light where the column and row numbers of the square add
            // up to an even number.
            const float back = ((x / 16 + y / 16) % 2 == 0) ? 150.0f : 110.0f;
            const float a = rgba[i + 3] / 255.0f;
            // Blends by straight alpha and rounds to nearest: colour 200 with alpha 128 over 150
            // gives about 175.1, stored as 175.
            for (int k = 0; k < 3; ++k) out[i + k] = static_cast<std::uint8_t>(rgba[i + k] * a + back * (1 - a) + 0.5f);
            out[i + 3] = 255;
        }
    }
    return out;
}

}  // namespace

// Atlas "menu" at scale 2 becomes "menu.x2"; the picture, the data asset and the texture entry
// share this name.
std::string AtlasAssetName(const std::string& atlas, int scale) { return atlas + ".x" + std::to_string(scale); }

std::filesystem::path AtlasPicturePath(const std::filesystem::path& root, const std::string& atlas, int scale) {
    return root / "GraphicPlatforms" / "Atlases" / (AtlasAssetName(atlas, scale) + ".png");
}

std::filesystem::path AtlasDataPath(const std::filesystem::path& root, const std::string& atlas, int scale) {
    return root / "GraphicPlatforms" / "AtlasesData" / (AtlasAssetName(atlas, scale) + ".json");
}

// The layout is in 1x pixels and must have a frame for each sprite, in the same order as
// atlas.sprites. Every position and size is multiplied by scale, which is what makes the 2x set an
// exact doubling.
WriteResult WriteAtlas(const AtlasDef& atlas, const PackedAtlas& layout, const std::filesystem::path& root, int scale,
                       const std::filesystem::path& previewDir) {
    WriteResult result;
    const int width = layout.width * scale, height = layout.height * scale;
    // Zero bytes are fully transparent, so whatever no sprite covers, padding included, stays
    // clear.
    std::vector<std::uint8_t> picture(static_cast<std::size_t>(width) * height * 4, 0);

    nlohmann::json frames = nlohmann::json::object();
    for (std::size_t i = 0; i < atlas.sprites.size(); ++i) {
        const SpriteDef& sprite = atlas.sprites[i];
        const PackedFrame& at = layout.frames[i];
        Canvas canvas(sprite.width, sprite.height, scale);
        sprite.draw(canvas);
        const std::vector<std::uint8_t> pixels = canvas.ToRgba8();
        const int sw = canvas.PixelWidth(), sh = canvas.PixelHeight();
        // Sprite previews are made at 2x only, so a run over both scales does not write the same
        // file names twice.
        if (!previewDir.empty() && scale == 2) {
            // Drawing that reaches the frame's edge is usually cut off; say so (edge-to-edge sprites expect it).
            int edge = 0;
            // Takes the highest alpha along the top and bottom rows, then the left and right
            // columns; faint traces up to 24 are not reported.
            for (int x = 0; x < sw; ++x) edge = std::max({edge, int{pixels[x * 4 + 3]}, int{pixels[((sh - 1) * sw + x) * 4 + 3]}});
            for (int y = 0; y < sh; ++y) edge = std::max({edge, int{pixels[y * sw * 4 + 3]}, int{pixels[(y * sw + sw - 1) * 4 + 3]}});
            if (edge > 24) std::printf("art preview: %s/%s reaches its frame edge (alpha %d)\n", atlas.name.c_str(), sprite.name.c_str(), edge);
            std::error_code made;
            std::filesystem::create_directories(previewDir / atlas.name, made);
            if (!SavePng(OverChecker(pixels, sw, sh), sw, sh, previewDir / atlas.name / (sprite.name + ".png"), result.error)) return result;
        }
        for (int y = 0; y < sh; ++y) {
            const std::size_t from = static_cast<std::size_t>(y) * sw * 4;
            // Byte offset of the sprite's row in the atlas. With the sprite at (3, 5), scale 2,
            // width 64 and y 1, that is row 11, column 6: (11 * 64 + 6) * 4 = 2840.
            const std::size_t to = (static_cast<std::size_t>(at.y * scale + y) * width + at.x * scale) * 4;
            // Rows replace what is there without blending, so packed frames must not overlap.
            std::copy(pixels.begin() + static_cast<std::ptrdiff_t>(from), pixels.begin() + static_cast<std::ptrdiff_t>(from + sw * 4),
                      picture.begin() + static_cast<std::ptrdiff_t>(to));
        }
        // Frames are keyed by sprite name, so names must be unique within an atlas; a repeated one
        // would replace the earlier entry.
        frames[sprite.name] = {
            {"x", at.x * scale},
            {"y", at.y * scale},
            {"w", sprite.width * scale},
            {"h", sprite.height * scale},
            {"border",
             {sprite.border.left * scale, sprite.border.top * scale, sprite.border.right * scale, sprite.border.bottom * scale}},
            {"pivot", {sprite.pivot.x, sprite.pivot.y}},
        };
    }

    const auto picturePath = AtlasPicturePath(root, atlas.name, scale);
    const auto dataPath = AtlasDataPath(root, atlas.name, scale);
    std::error_code ec;
    std::filesystem::create_directories(picturePath.parent_path(), ec);
    std::filesystem::create_directories(dataPath.parent_path(), ec);
    // The picture goes first, so when it cannot be saved no new data asset is written.
    if (!SavePng(picture, width, height, picturePath, result.error)) return result;

    // Pixels per unit grow with the scale as the frames do, so a sprite has the same size in units
    // from either set.
    const nlohmann::json data = {
        {"texture", "GraphicPlatforms/Atlases/" + AtlasAssetName(atlas.name, scale)},
        {"pixelsPerUnit", kBasePixelsPerUnit * scale},
        {"frames", frames},
    };
    std::ofstream out(dataPath, std::ios::binary | std::ios::trunc);
    out << data.dump(1) << '\n';
    if (!out) {
        result.error = "cannot write " + dataPath.string();
        return result;
    }
    // Unlike the sprite previews, the whole atlas is previewed at each scale, with the scale in
    // its file name.
    if (!previewDir.empty()) {
        std::filesystem::create_directories(previewDir, ec);
        if (!SavePng(OverChecker(picture, width, height), width, height, previewDir / (AtlasAssetName(atlas.name, scale) + ".png"),
                     result.error))
            return result;
    }
    // Reached only after all the saves above have passed; the early returns leave it unset.
    result.ok = true;
    return result;
}

}  // namespace art
