#pragma once
// The process's sprite atlases by name and the art resolution they load in ("1x" or "2x").
//
// A sprite asks for its atlas by name. The first time a name is asked for, AtlasRequested is raised with the
// name and a callback that registers the atlas; whoever answers (the art-resolution switch) finds the data
// of the chosen resolution. When nobody listens, the atlas is loaded here from
// "GraphicPlatforms/AtlasesData/<name>.x1" or ".x2", by the current platform. An unanswered request stays
// unanswered: sprites of that atlas draw nothing until someone registers it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/Event.h"
#include "platform/SpriteAtlas.h"

namespace platform {

class ResourceStore;

class SpriteCollections {
public:
    using AtlasCallback = std::function<void(std::shared_ptr<SpriteAtlas>)>;

    static constexpr std::string_view kPlatform1x = "1x";
    static constexpr std::string_view kPlatform2x = "2x";

    // Without a store only registered atlases are found.
    explicit SpriteCollections(const ResourceStore* store = nullptr);

    // "1x" or "2x"; any other value changes nothing and gives false. A change forgets the atlases loaded for
    // the old resolution, so they load again in the new one.
    bool SetCurrentPlatform(std::string_view platform);
    [[nodiscard]] const std::string& CurrentPlatform() const { return platform_; }
    // "x1" for "1x", "x2" for "2x": the suffix of the atlas data names.
    [[nodiscard]] std::string PlatformSuffix() const;

    // The atlas of that name, loaded or requested on first use; none while it is not available.
    [[nodiscard]] std::shared_ptr<SpriteAtlas> Find(std::string_view name);
    // Whether the name has been loaded, registered or asked for.
    [[nodiscard]] bool Known(std::string_view name) const { return atlases_.contains(name) || requested_.contains(name); }
    // Registers (or replaces) an atlas under a name; kept across platform changes.
    void Register(std::string name, std::shared_ptr<SpriteAtlas> atlas);
    void Forget(std::string_view name);

    // "GraphicPlatforms/AtlasesData/<name>.<suffix>"; a name that already ends in ".x1" or ".x2" keeps it.
    [[nodiscard]] static std::string AtlasDataPath(std::string_view name, std::string_view suffix);

    // Raised once per unknown name: (name, callback to answer with).
    Event<const std::string&, const AtlasCallback&> AtlasRequested;
    Event<const std::string&> PlatformChanged;

    // Grows whenever what Find returns may have changed; sprites keep a cached atlas until it moves.
    [[nodiscard]] std::uint64_t Generation() const { return generation_; }

private:
    const ResourceStore* store_;
    std::string platform_{kPlatform1x};
    std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>> atlases_;
    // Atlases that came from a request or a load by platform: a platform change forgets them.
    std::set<std::string, std::less<>> byPlatform_;
    std::set<std::string, std::less<>> requested_;
    std::uint64_t generation_ = 1;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace platform
