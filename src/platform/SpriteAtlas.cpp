/*
 * Turns atlas JSON and a picture into a name-sorted list of frames, then answers lookups by name
 * and id. Load runs Parse twice on the same text: once without a picture to learn its path, then
 * with the loaded picture so that frames can be clamped to its pixels. Unusable frames are dropped
 * one by one, while text that is not a JSON object, a missing file or an unnamed picture gives a
 * null result. The frame list does not change after construction, so ids and frame pointers hold
 * as long as the atlas does.
 */
#include "platform/SpriteAtlas.h"

#include <algorithm>
#include <cmath>

#include "platform/Json.h"
#include "platform/ResourceStore.h"

namespace platform {
namespace {

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

int IntOf(const json::Json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return 0;
    const double v = it->get<double>();
    if (!std::isfinite(v)) return 0;
    // Clamping first keeps the rounded value within a 32-bit int; 12.5 becomes 13.
    return static_cast<int>(std::lround(std::clamp(v, -1e9, 1e9)));
}

// Keeps a frame inside its picture and its borders inside the frame, so a bad figure cannot read outside
// the pixels.
void Sanitise(SpriteFrame& f, const Texture* texture) {
    if (texture && !texture->Empty()) {
        // The corner is clamped before the size, which depends on it: in a picture 256 wide, x 200
        // and width 100 leave a width of 56. A corner at or past the far edge leaves 0, and Parse
        // then drops the frame.
        f.x = std::clamp(f.x, 0, texture->Width());
        f.y = std::clamp(f.y, 0, texture->Height());
        f.width = std::clamp(f.width, 0, texture->Width() - f.x);
        f.height = std::clamp(f.height, 0, texture->Height() - f.y);
    }
    // The left and top borders win when a pair does not fit: in a frame 10 wide, left 8 and right
    // 5 become 8 and 2.
    f.borderLeft = std::clamp(f.borderLeft, 0, f.width);
    f.borderRight = std::clamp(f.borderRight, 0, f.width - f.borderLeft);
    f.borderTop = std::clamp(f.borderTop, 0, f.height);
    f.borderBottom = std::clamp(f.borderBottom, 0, f.height - f.borderTop);
}

}  // namespace

SpriteAtlas::SpriteAtlas(std::string name, std::shared_ptr<Texture> texture, float pixelsPerUnit, std::vector<SpriteFrame> frames)
    : name_(std::move(name)), texture_(std::move(texture)), pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f), frames_(std::move(frames)) {
    // The binary search in IdOf relies on this order.
    std::sort(frames_.begin(), frames_.end(), [](const SpriteFrame& a, const SpriteFrame& b) { return a.name < b.name; });
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Parse(std::string_view text, std::string name, std::shared_ptr<Texture> texture, std::string* error,
                                                std::string* texturePath) {
    auto doc = json::ParseJson(text);
    if (!doc || !doc->is_object()) {
        SetError(error, "the atlas data " + name + " is not a JSON object");
        return nullptr;
    }
    if (texturePath) {
        auto it = doc->find("texture");
        *texturePath = it != doc->end() && it->is_string() ? it->get<std::string>() : std::string();
    }
    float ppu = 100.0f;
    if (auto it = doc->find("pixelsPerUnit"); it != doc->end() && it->is_number()) ppu = it->get<float>();
    // Zero, negative and infinite figures fall back to 100, since WorldSize divides by this.
    if (!(ppu > 0) || !std::isfinite(ppu)) ppu = 100.0f;

    std::vector<SpriteFrame> frames;
    if (auto it = doc->find("frames"); it != doc->end() && it->is_object()) {
        for (auto& [key, value] : it->items()) {
            if (!value.is_object()) continue;
            SpriteFrame f;
            f.name = key;
            f.x = IntOf(value, "x");
            f.y = IntOf(value, "y");
            f.width = IntOf(value, "w");
            f.height = IntOf(value, "h");
            if (auto b = value.find("border"); b != value.end() && b->is_array() && b->size() == 4) {
                // The array runs left, top, right, bottom; an entry that is not a number leaves
                // its border at 0.
                int* targets[4] = {&f.borderLeft, &f.borderTop, &f.borderRight, &f.borderBottom};
                for (std::size_t i = 0; i < 4; ++i)
                    if ((*b)[i].is_number()) *targets[i] = static_cast<int>(std::lround(std::clamp((*b)[i].get<double>(), -1e9, 1e9)));
            }
            // A pivot of the wrong length or with a non-number is ignored as a whole, which leaves
            // the centre.
            if (auto p = value.find("pivot"); p != value.end() && p->is_array() && p->size() == 2 && (*p)[0].is_number() && (*p)[1].is_number())
                f.pivot = {(*p)[0].get<float>(), (*p)[1].get<float>()};
            Sanitise(f, texture.get());
            if (f.width <= 0 || f.height <= 0) continue;
            frames.push_back(std::move(f));
        }
    }
    return std::make_shared<SpriteAtlas>(std::move(name), std::move(texture), ppu, std::move(frames));
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(const ResourceStore& store, std::string_view dataPath, std::string* error) {
    auto text = store.LoadText(dataPath);
    if (!text) {
        SetError(error, "no atlas data at " + std::string(dataPath));
        return nullptr;
    }
    std::string name(dataPath);
    // "GraphicPlatforms/AtlasesData/Menu.x1" gives the name "Menu.x1"; a path without a slash is
    // used whole.
    if (auto slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
    std::string texturePath;
    // First pass only for the picture's path; the frames are checked against the picture below.
    if (!Parse(*text, name, nullptr, error, &texturePath)) return nullptr;
    if (texturePath.empty()) {
        SetError(error, "the atlas data " + std::string(dataPath) + " names no texture");
        return nullptr;
    }
    auto file = store.FilePath(texturePath);
    if (!file) {
        SetError(error, "the atlas picture " + texturePath + " is missing");
        return nullptr;
    }
    auto texture = Texture::Load(*file, error);
    if (!texture) return nullptr;
    return Parse(*text, std::move(name), std::move(texture), error);
}

int SpriteAtlas::IdOf(std::string_view spriteName) const {
    // The search stops at the first name not less than the one sought, which may be another name
    // or the end, so both are ruled out before the position counts as an id.
    auto it = std::lower_bound(frames_.begin(), frames_.end(), spriteName, [](const SpriteFrame& f, std::string_view n) { return f.name < n; });
    if (it == frames_.end() || it->name != spriteName) return -1;
    return static_cast<int>(it - frames_.begin());
}

// An unknown name becomes -1, which At turns into null.
const SpriteFrame* SpriteAtlas::Find(std::string_view spriteName) const { return At(IdOf(spriteName)); }

const SpriteFrame* SpriteAtlas::At(int id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= frames_.size()) return nullptr;
    return &frames_[static_cast<std::size_t>(id)];
}

Vec2 SpriteAtlas::WorldSize(const SpriteFrame& frame) const {
    // 64 pixels at 100 per unit and 128 pixels at 200 per unit both give 0.64.
    return {static_cast<float>(frame.width) / pixelsPerUnit_, static_cast<float>(frame.height) / pixelsPerUnit_};
}

}  // namespace platform
