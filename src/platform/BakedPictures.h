#pragma once
// Pictures stretched once on a software renderer, shared by every sprite that draws the same frame at the same
// pixel size (the strip's cards, a row of hills): each is made once and held by the sprites that draw it, so
// it goes when the last of them lets it go.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Math.h"
#include "platform/RenderContext.h"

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

// A picture to bake: the key, its source and the pieces (laid out as the sprite lays them for the key's size).
// `opaque` tells that the picture comes out opaque all over: one opaque stretch of the source that covers it.
struct BakeJob {
    BakeKey key;
    std::shared_ptr<Texture> source;
    std::vector<QuadPiece> pieces;
    bool opaque = false;
};

// Whether baking the pieces gives a picture opaque all over, found from the source's texels (read on the thread
// that draws, as the source remembers what it found).
[[nodiscard]] bool BakesOpaque(Texture& source, const BakeKey& key, std::span<const QuadPiece> pieces);
// The pieces of the source stretched into a picture of the key's size, as a software renderer stretches them;
// none when it cannot be made. Pixel work alone: it may run on any thread while the source is not changed.
[[nodiscard]] std::shared_ptr<Texture> BakePicture(const Texture& source, const BakeKey& key, std::span<const QuadPiece> pieces,
                                                   bool opaque);

class BakedPictures {
public:
    // The picture made for the key from this very source while some sprite still holds it (or it is held for
    // them); none otherwise. A held picture found is the finder's to hold from then on, unless the finder only
    // looks (a pass ahead, whose objects go with it): then it stays held for the sprites to come.
    enum class Finding { Take, Look };
    [[nodiscard]] std::shared_ptr<Texture> Find(const BakeKey& key, const std::shared_ptr<Texture>& source, Finding finding = Finding::Take);
    void Keep(const BakeKey& key, const std::shared_ptr<Texture>& source, const std::shared_ptr<Texture>& picture);
    // Pictures still held by some sprite.
    [[nodiscard]] std::size_t Count() const;
    // Keeps a picture made ahead of the sprites that draw it until one of them finds it or frame `untilFrame`
    // comes, so it is there when they first ask; Release lets go of those whose time is up.
    void Hold(std::shared_ptr<Texture> picture, std::uint64_t untilFrame);
    void Release(std::uint64_t frame);
    [[nodiscard]] std::size_t HeldCount() const { return held_.size(); }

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
    struct Held {
        std::shared_ptr<Texture> picture;
        std::uint64_t untilFrame = 0;
    };
    std::vector<Held> held_;
};

}  // namespace platform
