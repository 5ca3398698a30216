#pragma once
// The one object through which the app deals with ads. It wraps the master ad behaviour (the bound
// IAdBehavior, the mediation in practice): starts it once the user's age is known and a consent answer
// exists, re-raises each of its events on the main thread in the order the master raised them, and shows
// ads, also with a fall-back format. Without a master it starts nothing and shows nothing.

#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "platform/LifecycleHooks.h"
#include "pymo/ads/IAdBehavior.h"

namespace framework {
class COPPA;
class IAskForConsent;
class IDebugService;
class IInternetConnection;
}  // namespace framework
namespace platform {
class EngineLog;
class MainThreadDispatcher;
}  // namespace platform
namespace pymo {
struct BuildSettings;
}

namespace pymo::mediation {

class AdShowingHandler;

class AdvertismentController : public platform::Component, public platform::IInitializable, public platform::IDisposable {
public:
    static constexpr const char* kMasterId = "Master";

    AdvertismentController();
    ~AdvertismentController() override;

    // The failed load's error text is not passed on: only the log line has it.
    platform::Event<const std::string&> OnAdvertismentInit;
    platform::Event<const std::string&, AdType> OnLoaded;
    platform::Event<const std::string&, AdType> OnFailedLoad;
    platform::Event<const std::string&, AdType> OnClosed;
    platform::Event<const std::string&, AdType> OnFinished;
    platform::Event<const std::string&, AdType> OnShowed;
    platform::Event<const std::string&, AdType> OnFailedShowed;
    platform::Event<const std::string&, AdType> OnClicked;
    // The id and the tag of the show.
    platform::Event<const std::string&, const std::string&> OnRewardRecieved;

    void Inject(platform::Container& container) override;
    void Initialize() override;
    void Dispose() override;

    // Banners count as always available, loaded or not.
    [[nodiscard]] bool IsAvailable(AdType adType) const;
    // Only in a build with ads enabled.
    void Show(AdType adType, const std::string& tag);
    // Whatever the build says; banners go through the banner rotation instead.
    void ShowForced(AdType adType, const std::string& tag);
    // Shows adType1 and, when it fails to show, adType2 if that is available then. Banners are refused.
    void Show(AdType adType1, AdType adType2, const std::string& tag);

    [[nodiscard]] bool CheckAdBehavior() const { return _adBehavior != nullptr; }
    [[nodiscard]] bool IsInitialized() const { return _isInitialized; }
    [[nodiscard]] IAdBehavior* MasterAdBehavior() const { return _adBehavior; }

private:
    void SubscribeToMaster();
    void PassAgeGate();
    void PassConsentGate();
    void Init();
    // Any thread: queues the log line and the event for the main loop.
    template <class... Args>
    void Relay(std::string line, platform::Event<Args...> AdvertismentController::* event, std::decay_t<Args>... args);
    // A new show request ends the fall-back that an earlier one may still wait for.
    void DropPendingShow();

    framework::IDebugService* _debugService = nullptr;
    framework::IInternetConnection* _internetConnection = nullptr;
    const pymo::BuildSettings* _buildSettings = nullptr;
    IAdBehavior* _adBehavior = nullptr;
    framework::IAskForConsent* _askForConsent = nullptr;
    framework::COPPA* _coppa = nullptr;
    platform::MainThreadDispatcher* _dispatcher = nullptr;
    platform::EngineLog* _engineLog = nullptr;

    bool _isInitialized = false;
    // Read by the master's handlers on the thread that raised them, to reach the main loop only while alive.
    platform::Handle<AdvertismentController> _self;
    platform::SubscriptionSet _masterSubscriptions;
    platform::Subscription _ageUpdate;
    platform::Subscription _consentAnswer;
    std::unique_ptr<AdShowingHandler> _pendingShow;
};

}  // namespace pymo::mediation
