/*
 * Interstitials and rewarded videos have the same shape here: each has a set of ready instance ids
 * and its own group of public events. A Kind gathers pointers to the members of one format, so the
 * private load and show operations take the format as an argument. The ready queries read only the
 * sets. The backend is borrowed as a plain pointer, so it must outlive this object.
 */
#pragma once
// A stand-in for the library of the outside ad network InstanceNet, which addresses ads by instance id:
// initialised once in its id-addressed mode, it loads and shows interstitials and rewarded videos by id
// and tells the whole process through events that name the id.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Event.h"
#include "pymo/ads/sdk/FakeAdBackend.h"

namespace adsdk::instancenet {

inline constexpr std::string_view kNetwork = "InstanceNet";

struct Error {
    int code = 0;
    std::string description;
};

class InstanceNetAds {
public:
    using IdEvent = platform::Event<const std::string&>;
    using IdErrorEvent = platform::Event<const std::string&, const Error&>;

    explicit InstanceNetAds(FakeAdBackend& backend) : backend_(&backend) {}
    // A copy would split the state: an ad made ready through one object would be unknown to the
    // other.
    InstanceNetAds(const InstanceNetAds&) = delete;
    InstanceNetAds& operator=(const InstanceNetAds&) = delete;

    void ValidateIntegration();
    void InitDemandOnly(const std::string& appKey, const std::vector<std::string>& adUnits);
    [[nodiscard]] bool IsInitialized() const { return initialized_; }
    void OnApplicationPause(bool paused);

    void LoadInterstitial(const std::string& instanceId);
    // An id that was never loaded is simply absent from the set, so the answer is false and not an
    // error.
    [[nodiscard]] bool IsInterstitialReady(const std::string& instanceId) const { return interstitials_.contains(instanceId); }
    void ShowInterstitial(const std::string& instanceId);

    void LoadRewardedVideo(const std::string& instanceId);
    [[nodiscard]] bool IsRewardedVideoAvailable(const std::string& instanceId) const { return rewarded_.contains(instanceId); }
    void ShowRewardedVideo(const std::string& instanceId);

    IdEvent OnInterstitialReady;
    IdErrorEvent OnInterstitialLoadFailed;
    IdErrorEvent OnInterstitialShowFailed;
    IdEvent OnInterstitialClicked;
    IdEvent OnInterstitialOpened;
    IdEvent OnInterstitialClosed;

    IdEvent OnRewardedVideoOpened;
    IdEvent OnRewardedVideoClosed;
    IdEvent OnRewardedVideoLoaded;
    IdEvent OnRewardedVideoRewarded;
    IdErrorEvent OnRewardedVideoShowFailed;
    IdEvent OnRewardedVideoClicked;
    IdErrorEvent OnRewardedVideoLoadFailed;

    [[nodiscard]] FakeAdBackend& Backend() const { return *backend_; }

private:
    // These are pointers to members, not to data: they need an object to act on, so
    // this->*kind.ready is that format's set in this object.
    struct Kind {
        const char* name;
        std::set<std::string> InstanceNetAds::*ready;
        IdEvent InstanceNetAds::*loaded;
        IdErrorEvent InstanceNetAds::*loadFailed;
        IdEvent InstanceNetAds::*opened;
        IdEvent InstanceNetAds::*clicked;
        // A null pointer to member must not be applied, so test this one before raising the event.
        IdEvent InstanceNetAds::*rewarded;  // none for interstitials
        IdEvent InstanceNetAds::*closed;
        IdErrorEvent InstanceNetAds::*showFailed;
    };
    static const Kind kInterstitial;
    static const Kind kRewardedVideo;

    void LoadAd(const Kind& kind, const std::string& instanceId);
    void ShowAd(const Kind& kind, const std::string& instanceId);

    FakeAdBackend* backend_;
    bool initialized_ = false;
    std::set<std::string> interstitials_;
    std::set<std::string> rewarded_;
    // Only its lifetime matters, not the 0 in it: a callback holding it weakly can tell when this
    // object has gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace adsdk::instancenet
