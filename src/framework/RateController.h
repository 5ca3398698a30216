#pragma once
// Sends the user to rate the app: the parental gate, then the internet check (the lost-internet dialog
// when offline), then the app's store page. The store's in-app review flow is switched off in this
// configuration, so rating always opens the store page.

#include <functional>
#include <optional>
#include <string_view>

#include "framework/SerializedPrefs.h"
#include "framework/ui/GatedTransition.h"
#include "platform/Component.h"
#include "platform/LifecycleHooks.h"

namespace platform {
class UrlOpener;
}

namespace framework {

class IInternetConnection;
class IOSNativeReview;
struct ServicesIds;

// The store's in-app review flow. The desktop has none: the error action runs at once.
class GoogleInappReview {
public:
    void StartReview(const std::function<void()>& onErrorCallback) {
        if (onErrorCallback) onErrorCallback();
    }
};

class RateController : public platform::Component, public platform::IInitializable {
public:
    using Callback = std::function<void()>;
    static constexpr std::string_view RateAvailablePrefs = "Common.Rate.Available";

    // Set by RateInstaller before the controller is made.
    static inline bool GoogleInappReviewActive = false;

    void Inject(platform::Container& container) override;
    void Initialize() override;

    // Either callback may be empty: the first runs once the gate is passed, the second once online.
    virtual void RateNow(Callback parentalControlCallback, Callback internetSuccessCallback);
    // Opens the store page (or the review flow when switched on).
    virtual void Transition();

    [[nodiscard]] bool IsVotingAvailibale() const { return _isVotingAvailibale && _isVotingAvailibale->Value(); }

private:
    void OpenStorePage();

    IInternetConnection* _internetConnection = nullptr;
    IOSNativeReview* _iosNativeReview = nullptr;
    platform::UrlOpener* opener_ = nullptr;
    const ServicesIds* ids_ = nullptr;
    platform::IPreferenceStore* preferences_ = nullptr;
    GatedTransition gate_;
    std::optional<SerializedPrefsBool> _isVotingAvailibale;
    std::optional<GoogleInappReview> _googleInappReview;
};

// Sets the review switch, then binds the rate controller (a component on its own object) with its hooks.
class RateInstaller {
public:
    static void Install(platform::Container& container, bool googleInappReviewActive);
};

}  // namespace framework
