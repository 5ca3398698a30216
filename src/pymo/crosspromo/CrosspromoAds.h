#pragma once
// The cross-promotion units: the maker's other apps in the three ad formats, so that the mediation can
// fill a slot with them. Back-fill units rotate over the back-fill record's apps and are available while
// the server's switch is on (with the media shipped with the app when none are downloaded); featured
// units promote the one app of the featured record, only in the apps it lists and within the show limits
// of their counters. A click opens the app's store address (or the record's special address) behind the
// parental gate, through the address allow-list.

#include <memory>
#include <optional>
#include <string>

#include "platform/Event.h"
#include "platform/Handle.h"
#include "pymo/LocalizationChoice.h"
#include "platform/WallClock.h"
#include "pymo/PymoRecords.h"
#include "pymo/crosspromo/AdsShowingCounters.h"
#include "pymo/crosspromo/BackFillWaterafall.h"

namespace framework {
class IParentalControl;
class ILocalizationController;
struct ParentalControlSettings;
}  // namespace framework

namespace platform {
class Container;
class IPreferenceStore;
class UrlOpener;
}  // namespace platform

namespace pymo {
class PymoDataHolder;
}  // namespace pymo

namespace pymo::analytics {
class AnalyticsAdvanceEventsSender;
}  // namespace pymo::analytics

namespace pymo::crosspromo {

class AbstractCrosspromoAdType;
class CrosspromoAdsViewController;
class CrosspromoController;
class CrosspromoLoadManager;

// A unit as the mediation sees it.
class ICrosspromoBaseAd {
public:
    virtual ~ICrosspromoBaseAd() = default;
    [[nodiscard]] virtual AdType GetAdType() const = 0;
    [[nodiscard]] virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

class ICrosspromoBanner : public virtual ICrosspromoBaseAd {
public:
    virtual void Hide() = 0;
};

class AbstractCrosspromoAd : public virtual ICrosspromoBaseAd {
public:
    platform::Event<> OnClick;
    platform::Event<> OnShow;
    platform::Event<> OnHide;

    void Inject(platform::Container& container);
    // Once, after creation: follows the canvas's events for the life of the process.
    void Init();

    [[nodiscard]] virtual MediationNetwork Network() const = 0;
    // The app's record (with a store address) and the format's cached media are there.
    [[nodiscard]] virtual bool IsLoadedApp(const std::string& bundleId, const std::string& languageCode) const;

    // A show that no zone asked for.
    void Show() final;
    // A show asked for by `owner` (a zone): only it hears of this show's events.
    void ShowFor(const void* owner);
    // Who asked for the show on screen (none for a show no zone asked for, or once it is hidden).
    [[nodiscard]] const void* ShowOwner() const { return _showOwner; }

    // The store address and package id of the app the format last showed; "" for other formats.
    [[nodiscard]] std::string GetClickTransitionUrl(AdType adType) const;
    [[nodiscard]] std::string GetCurrentBudnleId(AdType adType) const;

protected:
    // What the format shows for this unit.
    virtual void ShowUnit() = 0;
    virtual void Show(const std::string& bundleId) = 0;
    virtual void ClickHandler(AdType adType, MediationNetwork mediationNetwork);
    virtual void LogShow() {}
    virtual void LogClick() {}

    [[nodiscard]] bool IsMine(AdType adType, MediationNetwork mediationNetwork) const {
        return adType == GetAdType() && mediationNetwork == Network();
    }
    // Behind the gate: opens the address, logs the click, raises OnClick.
    void Transition(const std::string& url);
    [[nodiscard]] AbstractCrosspromoAdType* Format(AdType adType) const;
    [[nodiscard]] CrosspromoAdsViewController* Canvas() const;
    [[nodiscard]] const MediationModulesStatuses* ModulesStatuses() const;

    analytics::AnalyticsAdvanceEventsSender* _analyticsAdvanceEvents = nullptr;
    PymoDataHolder* _pymoDataHolder = nullptr;
    CrosspromoController* _crosspromoController = nullptr;
    CrosspromoLoadManager* _crosspromoLoadManager = nullptr;
    framework::IParentalControl* _parentalControl = nullptr;
    const framework::ParentalControlSettings* _parentalControlSettings = nullptr;
    platform::UrlOpener* _urlOpener = nullptr;
    platform::IPreferenceStore* _preferences = nullptr;
    const platform::IWallClock* _wallClock = nullptr;
    platform::SystemWallClock _systemClock;
    framework::ILocalizationController* _localizationController = nullptr;
    platform::Container* _container = nullptr;

private:
    void OnCanvasShow(AdType adType, MediationNetwork mediationNetwork);
    void OnCanvasHide(AdType adType, MediationNetwork mediationNetwork);

    const void* _showOwner = nullptr;
    platform::SubscriptionSet _canvasEvents;
};

// ----- back-fill -----

class AbstractBackFillAd : public AbstractCrosspromoAd {
public:
    // Tries of the rotation before a show settles for what it has.
    static constexpr int kRotationTries = 100;

    using AbstractCrosspromoAd::Show;
    [[nodiscard]] MediationNetwork Network() const final { return MediationNetwork::CrosspromoBackFill; }
    // The server's back-fill switch.
    [[nodiscard]] bool IsLoaded() const override;
    void Refresh(const BackFillLocalizationData& entry);
    [[nodiscard]] const std::optional<BackFillLocalizationData>& LocalizationData() const { return _localizationData; }
    [[nodiscard]] BackFillWaterafall* Waterfall() const { return _backFillWaterfall.get(); }

protected:
    void ShowUnit() override;
    void Show(const std::string& bundleId) override;
    void LogShow() override;
    void LogClick() override;

    std::optional<BackFillLocalizationData> _localizationData;
    std::unique_ptr<BackFillWaterafall> _backFillWaterfall;
};

class BackFillBanner final : public AbstractBackFillAd, public ICrosspromoBanner {
public:
    [[nodiscard]] AdType GetAdType() const override { return AdType::Banner; }
    void Hide() override;
};

class BackFillInterstitial final : public AbstractBackFillAd {
public:
    [[nodiscard]] AdType GetAdType() const override { return AdType::Interstitial; }
};

class BackFillRewarded final : public AbstractBackFillAd {
public:
    [[nodiscard]] AdType GetAdType() const override { return AdType::Rewarded; }
    // The switch, an entry, the main app and at least one other app ready with their icon and video.
    [[nodiscard]] bool IsLoaded() const override;
    [[nodiscard]] bool IsLoadedApp(const std::string& bundleId, const std::string& languageCode) const override;
};

// ----- featured -----

class AbstractFeatureAd : public AbstractCrosspromoAd {
public:
    static constexpr std::string_view kCountersKind = "FEATURED";

    using AbstractCrosspromoAd::Show;
    [[nodiscard]] MediationNetwork Network() const final { return MediationNetwork::CrosspromoFeatured; }
    [[nodiscard]] bool IsLoaded() const override;
    void Refresh(const FeaturedLocalizationData& entry);
    [[nodiscard]] AdsShowingCounters* Counters() const { return _counters.get(); }
    [[nodiscard]] const AdTypeSettingsData* Settings() const { return _adTypeSettings.get(); }

protected:
    void ShowUnit() override;
    void Show(const std::string& bundleId) override;
    void ClickHandler(AdType adType, MediationNetwork mediationNetwork) override;
    void LogShow() override;
    void LogClick() override;

    std::optional<FeaturedLocalizationData> _localizationData;
    std::shared_ptr<const AdTypeSettingsData> _adTypeSettings;
    std::unique_ptr<AdsShowingCounters> _counters;
};

class FeaturedBanner final : public AbstractFeatureAd, public ICrosspromoBanner {
public:
    [[nodiscard]] AdType GetAdType() const override { return AdType::Banner; }
    void Hide() override;
};

class FeaturedInterstitial final : public AbstractFeatureAd {
public:
    [[nodiscard]] AdType GetAdType() const override { return AdType::Interstitial; }
};

class FeaturedRewarded final : public AbstractFeatureAd {
public:
    [[nodiscard]] AdType GetAdType() const override { return AdType::Rewarded; }
    [[nodiscard]] bool IsLoadedApp(const std::string& bundleId, const std::string& languageCode) const override;
};

// ----- the groups -----

class AbstractCrosspromoController {
public:
    virtual ~AbstractCrosspromoController() = default;
    [[nodiscard]] virtual MediationNetwork _mediationNetwork() const = 0;
};

template <class Banner, class Interstitial, class Rewarded, class Record, MediationNetwork NetworkValue>
class CrosspromoUnitGroup final : public AbstractCrosspromoController {
public:
    CrosspromoUnitGroup(std::shared_ptr<Banner> banner, std::shared_ptr<Interstitial> interstitial, std::shared_ptr<Rewarded> rewarded)
        : _banner(std::move(banner)), _interstitial(std::move(interstitial)), _rewarded(std::move(rewarded)) {}

    [[nodiscard]] MediationNetwork _mediationNetwork() const override { return NetworkValue; }
    [[nodiscard]] Banner& GetBanner() const { return *_banner; }
    [[nodiscard]] Interstitial& GetInterstitial() const { return *_interstitial; }
    [[nodiscard]] Rewarded& GetRewarded() const { return *_rewarded; }

    // The record's entry for the language goes to the three units; without one they keep what they had.
    void Refresh(const Record& record, const std::string& languageCode) {
        const auto* entry = ChooseLocalization(record, languageCode);
        if (!entry) return;
        _banner->Refresh(*entry);
        _interstitial->Refresh(*entry);
        _rewarded->Refresh(*entry);
    }

private:
    std::shared_ptr<Banner> _banner;
    std::shared_ptr<Interstitial> _interstitial;
    std::shared_ptr<Rewarded> _rewarded;
};

using BackFillController =
    CrosspromoUnitGroup<BackFillBanner, BackFillInterstitial, BackFillRewarded, BackFillData, MediationNetwork::CrosspromoBackFill>;
using FeaturedController =
    CrosspromoUnitGroup<FeaturedBanner, FeaturedInterstitial, FeaturedRewarded, FeaturedData, MediationNetwork::CrosspromoFeatured>;

}  // namespace pymo::crosspromo
