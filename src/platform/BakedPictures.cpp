#include "platform/BakedPictures.h"

#include <bit>
#include <cstdint>
#include <functional>

#include "platform/Texture.h"

namespace platform {
namespace {

constexpr std::size_t kPruneAbove = 256;

void Mix(std::size_t& seed, std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); }

}  // namespace

std::size_t BakedPictures::KeyHash::operator()(const BakeKey& key) const {
    std::size_t seed = std::hash<const void*>{}(key.source);
    Mix(seed, std::hash<std::string>{}(key.frame));
    for (int v : {key.width, key.height, key.windowX, key.windowY, key.windowW, key.windowH}) Mix(seed, std::hash<int>{}(v));
    // Plus zero, so -0 and 0 (equal keys) hash alike.
    Mix(seed, std::bit_cast<std::uint32_t>(key.size.x + 0.0f));
    Mix(seed, std::bit_cast<std::uint32_t>(key.size.y + 0.0f));
    Mix(seed, key.fillCenter ? 1 : 0);
    return seed;
}

std::shared_ptr<Texture> BakedPictures::Find(const BakeKey& key, const std::shared_ptr<Texture>& source) const {
    auto it = entries_.find(key);
    if (!source || it == entries_.end() || it->second.source.lock() != source) return nullptr;
    return it->second.picture.lock();
}

void BakedPictures::Keep(const BakeKey& key, const std::shared_ptr<Texture>& source, const std::shared_ptr<Texture>& picture) {
    if (entries_.size() >= kPruneAbove)
        std::erase_if(entries_, [](const auto& entry) { return entry.second.picture.expired() || entry.second.source.expired(); });
    entries_[key] = Entry{source, picture};
}

std::size_t BakedPictures::Count() const {
    std::size_t live = 0;
    for (const auto& [key, entry] : entries_)
        if (!entry.picture.expired() && !entry.source.expired()) ++live;
    return live;
}

}  // namespace platform
