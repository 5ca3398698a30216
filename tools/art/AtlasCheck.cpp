/*
 * Loads the 1x and 2x set of each named atlas from disk, tests each set by itself, then compares
 * the two frame by frame. Load turns a data asset and its picture into a LoadedAtlas that keeps
 * only the alpha channel, which is all the pixel tests need. CheckOne and PaddingFault work on
 * that copy, and CheckAtlases does the comparison. Findings are appended to one shared list of
 * messages, so a single run reports many problems, and an empty list means that none was found.
 */
#include "AtlasCheck.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "AtlasWriter.h"

namespace art {
namespace {

// Position and size are in pixels of the scaled picture, counted from its top left corner. The
// border runs left, top, right, bottom, and the pivot is a fraction of the frame, so it does not
// grow with the scale.
struct Frame {
    int x = 0, y = 0, w = 0, h = 0;
    int border[4] = {0, 0, 0, 0};
    double pivot[2] = {0.5, 0.5};
};

// Alpha is stored row by row without gaps, so pixel (x, y) is at y * width + x.
struct LoadedAtlas {
    int pixelsPerUnit = 0;
    std::string texture;
    std::map<std::string, Frame> frames;
    int width = 0, height = 0;
    std::vector<std::uint8_t> alpha;  // one byte per pixel
};

// Lets unique_ptr release SDL surfaces, so the early returns in Load need no clean-up of their
// own.
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

// Returns nothing when the data asset or picture cannot be used as a whole, with the reason added
// to the errors. A single malformed frame is reported and left out, and the rest is still loaded.
std::optional<LoadedAtlas> Load(const std::filesystem::path& root, const std::string& name, int scale, std::vector<std::string>& errors) {
    const std::string asset = AtlasAssetName(name, scale);
    std::ifstream in(AtlasDataPath(root, name, scale), std::ios::binary);
    if (!in) {
        errors.push_back(asset + ": the data asset is missing");
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, a syntax error gives a discarded value, which the next test
    // turns into a message.
    const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        errors.push_back(asset + ": the data asset is not a JSON object");
        return std::nullopt;
    }
    LoadedAtlas atlas;
    // Each contains test comes before the look-up of its key, because operator[] on a const JSON
    // object requires the key to exist.
    if (!doc.contains("texture") || !doc["texture"].is_string() || !doc.contains("pixelsPerUnit") ||
        !doc["pixelsPerUnit"].is_number_integer() || !doc.contains("frames") || !doc["frames"].is_object()) {
        errors.push_back(asset + ": texture, pixelsPerUnit or frames missing or of the wrong kind");
        return std::nullopt;
    }
    atlas.texture = doc["texture"].get<std::string>();
    atlas.pixelsPerUnit = doc["pixelsPerUnit"].get<int>();
    for (const auto& [key, f] : doc["frames"].items()) {
        Frame frame;
        bool ok = f.is_object();
        // Once ok is false the && skips the look-ups, so a frame that is not an object or lacks a
        // field is never indexed.
        for (const char* field : {"x", "y", "w", "h"}) ok = ok && f.contains(field) && f[field].is_number_integer();
        ok = ok && f.contains("border") && f["border"].is_array() && f["border"].size() == 4 && f.contains("pivot") &&
             f["pivot"].is_array() && f["pivot"].size() == 2;
        if (!ok) {
            errors.push_back(asset + ": frame " + key + " is malformed");
            // The dropped frame can also show up later as a difference between the 1x and 2x sets.
            continue;
        }
        frame.x = f["x"].get<int>(), frame.y = f["y"].get<int>(), frame.w = f["w"].get<int>(), frame.h = f["h"].get<int>();
        for (int i = 0; i < 4; ++i) frame.border[i] = f["border"][i].get<int>();
        for (int i = 0; i < 2; ++i) frame.pivot[i] = f["pivot"][i].get<double>();
        atlas.frames[key] = frame;
    }
    std::unique_ptr<SDL_Surface, SurfaceFree> loaded(IMG_Load(AtlasPicturePath(root, name, scale).string().c_str()));
    if (!loaded) {
        errors.push_back(asset + ": the picture does not load: " + IMG_GetError());
        return std::nullopt;
    }
    // RGBA32 means the bytes R, G, B, A in memory on either byte order, so alpha is at offset 3 of
    // each pixel whatever format the PNG was loaded in.
    std::unique_ptr<SDL_Surface, SurfaceFree> rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        errors.push_back(asset + ": the picture cannot be converted");
        return std::nullopt;
    }
    atlas.width = rgba->w, atlas.height = rgba->h;
    atlas.alpha.resize(static_cast<std::size_t>(atlas.width) * atlas.height);
    for (int y = 0; y < atlas.height; ++y) {
        // Rows are stepped by pitch, which may be larger than width * 4 when SDL pads them.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < atlas.width; ++x) atlas.alpha[static_cast<std::size_t>(y) * atlas.width + x] = row[x * 4 + 3];
    }
    return atlas;
}

// Marks the frame's pixels as taken; says what is wrong when it lands on another frame or its padding
// ring holds visible pixels.
std::optional<std::string> PaddingFault(const LoadedAtlas& atlas, const Frame& f, int pad, std::vector<std::uint8_t>& taken) {
    // The range is the frame plus its ring, cut to the picture so that the index stays inside
    // alpha and taken. With x 10, w 4 and pad 2 it covers columns 8 to 15. A frame that leaves the
    // picture has its own message in CheckOne.
    for (int y = std::max(0, f.y - pad); y < std::min(atlas.height, f.y + f.h + pad); ++y) {
        for (int x = std::max(0, f.x - pad); x < std::min(atlas.width, f.x + f.w + pad); ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * atlas.width + x;
            const bool inside = x >= f.x && x < f.x + f.w && y >= f.y && y < f.y + f.h;
            // The first fault ends the scan, so a frame gets at most one message from here. Only
            // frame pixels are marked as taken; neighbours may share a transparent ring.
            if (inside && taken[i]) return "overlaps another frame";
            if (inside) taken[i] = 1;
            if (!inside && atlas.alpha[i] != 0) return "its padding is not transparent";
        }
    }
    return std::nullopt;
}

// Tests one set without regard to the other scale. The tests do not stop at a failure, so one
// frame may collect several messages.
void CheckOne(const std::string& asset, const LoadedAtlas& atlas, int scale, const std::string& expectedTexture,
              std::vector<std::string>& errors) {
    // Padding grows with the scale, as the writer multiplies the whole layout, gaps included.
    const int pad = kFramePadding * scale;
    if (atlas.texture != expectedTexture) errors.push_back(asset + ": texture is " + atlas.texture + ", not " + expectedTexture);
    if (atlas.pixelsPerUnit != kBasePixelsPerUnit * scale) errors.push_back(asset + ": pixelsPerUnit is " + std::to_string(atlas.pixelsPerUnit));
    if (atlas.width > 2048 || atlas.height > 2048) errors.push_back(asset + ": the picture is larger than 2048x2048");
    if (atlas.frames.empty()) errors.push_back(asset + ": no frames");
    for (const auto& [name, f] : atlas.frames) {
        const std::string where = asset + " " + name + ": ";
        if (f.w <= 0 || f.h <= 0) errors.push_back(where + "empty frame");
        // Touching the picture's edge is allowed: x 2, w 10 and pad 2 reach exactly 14, which fits
        // a picture 14 wide.
        if (f.x - pad < 0 || f.y - pad < 0 || f.x + f.w + pad > atlas.width || f.y + f.h + pad > atlas.height)
            errors.push_back(where + "the frame and its padding leave the picture");
        // Opposite borders may meet, leaving no middle, but must not cross.
        if (f.border[0] < 0 || f.border[1] < 0 || f.border[2] < 0 || f.border[3] < 0 || f.border[0] + f.border[2] > f.w ||
            f.border[1] + f.border[3] > f.h)
            errors.push_back(where + "the border does not fit the frame");
        if (f.pivot[0] < 0 || f.pivot[0] > 1 || f.pivot[1] < 0 || f.pivot[1] > 1) errors.push_back(where + "the pivot leaves the frame");
    }
    // Frames apart by their padding, and the padding clear.
    std::vector<std::uint8_t> taken(atlas.alpha.size(), 0);
    // The map goes in name order, so of two overlapping frames the later name is the one reported.
    for (const auto& [name, f] : atlas.frames) {
        if (auto fault = PaddingFault(atlas, f, pad, taken)) errors.push_back(asset + " " + name + ": " + *fault);
    }
}

}  // namespace

std::vector<std::string> CheckAtlases(const std::filesystem::path& root, const std::vector<std::string>& atlasNames) {
    std::vector<std::string> errors;
    for (const std::string& name : atlasNames) {
        auto x1 = Load(root, name, 1, errors);
        auto x2 = Load(root, name, 2, errors);
        // Both sets are loaded before this test, so the faults of both are listed even when one is
        // unusable.
        if (!x1 || !x2) continue;
        CheckOne(AtlasAssetName(name, 1), *x1, 1, "GraphicPlatforms/Atlases/" + AtlasAssetName(name, 1), errors);
        CheckOne(AtlasAssetName(name, 2), *x2, 2, "GraphicPlatforms/Atlases/" + AtlasAssetName(name, 2), errors);
        if (x2->width != 2 * x1->width || x2->height != 2 * x1->height) errors.push_back(name + ": the 2x picture is not twice the 1x one");
        // The loop below walks only the 1x names; this count catches a 2x set with frames added to
        // it. If 1x has a and b while 2x has a and c, the counts agree and b is reported as
        // missing.
        if (x1->frames.size() != x2->frames.size()) errors.push_back(name + ": the 1x and 2x sets have different frames");
        for (const auto& [frameName, a] : x1->frames) {
            auto it = x2->frames.find(frameName);
            if (it == x2->frames.end()) {
                errors.push_back(name + " " + frameName + ": missing from the 2x set");
                continue;
            }
            const Frame& b = it->second;
            bool doubled = b.x == 2 * a.x && b.y == 2 * a.y && b.w == 2 * a.w && b.h == 2 * a.h;
            for (int i = 0; i < 4; ++i) doubled = doubled && b.border[i] == 2 * a.border[i];
            if (!doubled) errors.push_back(name + " " + frameName + ": the 2x frame is not the 1x frame doubled");
            // Pivots are fractions and the same at both scales, so they are compared exactly and
            // not doubled.
            if (a.pivot[0] != b.pivot[0] || a.pivot[1] != b.pivot[1]) errors.push_back(name + " " + frameName + ": the pivots differ");
        }
    }
    return errors;
}

}  // namespace art
