#pragma once
// Pictures stretched once on a software renderer, shared by every sprite that draws the same frame at the same
// pixel size (the strip's cards, a row of hills): each is made once and held by the sprites that draw it, so
// it goes when the last of them lets it go.

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/Math.h"

namespace platform {

class Texture;

// What a baked picture is made of: the frame of a source picture at a size, or the window of its texels.
struct BakeKey {
    const Texture* source = nullptr;
    std::string frame;
    int width = 0, height = 0;
    Vec2 size{};
    bool fillCenter = true;
    int windowX = 0, windowY = 0, windowW = 0, windowH = 0;  // texels of the frame baked (all when 0 wide)
    friend bool operator==(const BakeKey&, const BakeKey&) = default;
};

class BakedPictures {
public:
    // The picture made for the key from this very source while some sprite still holds it; none otherwise.
    [[nodiscard]] std::shared_ptr<Texture> Find(const BakeKey& key, const std::shared_ptr<Texture>& source) const;
    void Keep(const BakeKey& key, const std::shared_ptr<Texture>& source, const std::shared_ptr<Texture>& picture);
    // Pictures still held by some sprite.
    [[nodiscard]] std::size_t Count() const;

private:
    struct KeyHash {
        std::size_t operator()(const BakeKey& key) const;
    };
    struct Entry {
        // The source itself, so a picture made from a freed one is never handed out for a new one that took
        // its address.
        std::weak_ptr<Texture> source;
        std::weak_ptr<Texture> picture;
    };
    std::unordered_map<BakeKey, Entry, KeyHash> entries_;
};

}  // namespace platform
