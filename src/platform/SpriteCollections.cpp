/*
 * Caches atlases by name and fetches an unknown one on its first Find, through the AtlasRequested
 * listeners or, without any, from the store. A name asked for once stays in requested_, so a
 * failed fetch is not repeated until the platform changes or Forget clears it. Changes to the
 * cache bump generation_, which tells holders of an atlas to look it up again.
 */
#include "platform/SpriteCollections.h"

#include "platform/ResourceStore.h"

namespace platform {
namespace {
bool EndsWith(std::string_view s, std::string_view suffix) {
    // The size test comes first, as the subtraction would wrap for a shorter string.
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}
}  // namespace

SpriteCollections::SpriteCollections(const ResourceStore* store) : store_(store) {}

bool SpriteCollections::SetCurrentPlatform(std::string_view platform) {
    if (platform != kPlatform1x && platform != kPlatform2x) return false;
    if (platform == platform_) return true;
    platform_ = std::string(platform);
    for (const auto& name : byPlatform_) atlases_.erase(name);
    byPlatform_.clear();
    requested_.clear();
    ++generation_;
    // Raised after the old atlases and requests are gone, so a listener that calls Find starts a
    // new fetch.
    PlatformChanged.Raise(platform_);
    return true;
}

std::string SpriteCollections::PlatformSuffix() const { return platform_ == kPlatform2x ? "x2" : "x1"; }

std::string SpriteCollections::AtlasDataPath(std::string_view name, std::string_view suffix) {
    std::string path = "GraphicPlatforms/AtlasesData/";
    path += name;
    if (!EndsWith(name, ".x1") && !EndsWith(name, ".x2")) {
        path += '.';
        path += suffix;
    }
    return path;
}

std::shared_ptr<SpriteAtlas> SpriteCollections::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    if (auto it = atlases_.find(name); it != atlases_.end()) return it->second;
    if (requested_.contains(name)) return nullptr;
    // Marked before asking, so a listener that calls Find with the same name gets null instead of
    // raising the request again.
    requested_.emplace(name);

    if (AtlasRequested.HasListeners()) {
        std::weak_ptr<int> alive = alive_;
        AtlasCallback answer = [this, alive, key = std::string(name)](std::shared_ptr<SpriteAtlas> atlas) {
            // The answer may come after this object is destroyed; the weak pointer is tested
            // before any member is touched.
            if (alive.expired() || !atlas) return;
            atlases_[key] = std::move(atlas);
            byPlatform_.insert(key);
            ++generation_;
        };
        AtlasRequested.Raise(std::string(name), answer);
    } else if (store_) {
        if (auto atlas = SpriteAtlas::Load(*store_, AtlasDataPath(name, PlatformSuffix()))) {
            atlases_[std::string(name)] = std::move(atlas);
            byPlatform_.emplace(name);
            ++generation_;
        }
    }
    // Catches an answer given during Raise; a later one shows through the generation.
    if (auto it = atlases_.find(name); it != atlases_.end()) return it->second;
    return nullptr;
}

void SpriteCollections::Register(std::string name, std::shared_ptr<SpriteAtlas> atlas) {
    if (name.empty() || !atlas) return;
    // Done while name is still intact, as the next line moves it.
    byPlatform_.erase(name);
    atlases_[std::move(name)] = std::move(atlas);
    ++generation_;
}

void SpriteCollections::Forget(std::string_view name) {
    if (auto it = atlases_.find(name); it != atlases_.end()) atlases_.erase(it);
    if (auto it = byPlatform_.find(name); it != byPlatform_.end()) byPlatform_.erase(it);
    if (auto it = requested_.find(name); it != requested_.end()) requested_.erase(it);
    ++generation_;
}

}  // namespace platform
