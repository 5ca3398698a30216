#pragma once
// A stand-in for the library of the outside ad network PlacementNet, which addresses ads by placement id:
// initialised once with the app's game id, it loads and shows placements and tells its listeners by id.
// Its banner is a single slot: one banner at a time, whichever placement it belongs to.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "pymo/ads/sdk/FakeAdBackend.h"

namespace adsdk::placementnet {

inline constexpr std::string_view kNetwork = "PlacementNet";

enum class ShowResult { Failed, Skipped, Finished };
enum class BannerPosition { TopCenter, BottomCenter };

struct MetaData {
    std::string category;
    std::map<std::string, std::string> entries;
};

class IListener {
public:
    virtual ~IListener() = default;
    virtual void OnReady(const std::string& placementId) = 0;
    virtual void OnError(const std::string& message) = 0;
    virtual void OnStart(const std::string& placementId) = 0;
    virtual void OnFinish(const std::string& placementId, ShowResult result) = 0;
};

struct BannerLoadOptions {
    std::function<void()> loadCallback;
    std::function<void(const std::string&)> errorCallback;
};

class PlacementNetAds;

// The one banner of the library.
class Banner {
public:
    explicit Banner(PlacementNetAds& sdk) : sdk_(&sdk) {}

    void SetPosition(BannerPosition position);
    // Loads a banner for the placement into the slot. The slot keeps what it held until the new banner has
    // loaded, which then takes its place (on screen, when the slot is shown); a failed load leaves it.
    void Load(const std::string& placementId, BannerLoadOptions options);
    // Shows the slot's banner when it belongs to the placement.
    void Show(const std::string& placementId);
    void Hide(bool destroy);
    // The placement whose banner the slot holds, loaded, or none.
    [[nodiscard]] const std::optional<std::string>& Content() const { return content_; }
    [[nodiscard]] bool Visible() const { return visible_; }

private:
    void Publish();
    PlacementNetAds* sdk_;
    BannerPosition position_ = BannerPosition::BottomCenter;
    std::optional<std::string> content_;
    bool visible_ = false;
    std::optional<std::string> published_;
};

class PlacementNetAds {
public:
    static constexpr std::string_view kVersion = "4.3.0";

    explicit PlacementNetAds(FakeAdBackend& backend) : backend_(&backend), banner_(*this) {}
    PlacementNetAds(const PlacementNetAds&) = delete;
    PlacementNetAds& operator=(const PlacementNetAds&) = delete;

    void SetMetaData(const MetaData& metaData);
    void Initialize(const std::string& gameId, bool testMode, bool enablePerPlacementLoad);
    [[nodiscard]] bool IsInitialized() const { return initialized_; }
    // Listeners are held weakly: one that is gone hears nothing.
    void AddListener(std::weak_ptr<IListener> listener);
    void Load(const std::string& placementId);
    [[nodiscard]] bool IsReady(const std::string& placementId) const { return ready_.contains(placementId); }
    void Show(const std::string& placementId);
    [[nodiscard]] adsdk::placementnet::Banner& Banner() { return banner_; }
    [[nodiscard]] FakeAdBackend& Backend() const { return *backend_; }
    [[nodiscard]] const MetaData* GetMetaData(std::string_view category) const;
    // Answers on their way hold it weakly: none reaches a library that is gone.
    [[nodiscard]] std::weak_ptr<int> AliveToken() const { return alive_; }

private:
    void ForEachListener(const std::function<void(IListener&)>& call);

    FakeAdBackend* backend_;
    adsdk::placementnet::Banner banner_;
    bool initialized_ = false;
    std::vector<MetaData> metaData_;
    std::vector<std::weak_ptr<IListener>> listeners_;
    std::set<std::string> ready_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace adsdk::placementnet
