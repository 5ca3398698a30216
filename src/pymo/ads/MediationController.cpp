/*
 * Starts the mediation once, when both the server's data and the user's age are there, then keeps
 * ads loading by a pass that schedules its own successor. A data update and a scene load both lead
 * through InitWhenAgeKnown to Init, at once or on the next age update. Init builds the adapters
 * and ad types and runs the first pass, and Tick then drives the ad types. The typed members own
 * those ad types, while _mediationAds only points at them for lookup by format.
 */
#include "pymo/ads/MediationController.h"

#include "framework/COPPA.h"
#include "framework/DebugServiceTagConsts.h"
#include "framework/IDebugService.h"
#include "framework/IInternetConnection.h"
#include "framework/LevelChanger.h"
#include "platform/Container.h"
#include "platform/Random.h"
#include "pymo/PymoDataHolder.h"
#include "pymo/ads/BuildSettings.h"
#include "pymo/ads/MediationFactory.h"
#include "pymo/ads/NativeAdsService.h"

namespace pymo::mediation {

void MediationController::Inject(platform::Container& container) {
    _coppa = &container.Resolve<framework::COPPA>();
    _debugService = &container.Resolve<framework::IDebugService>();
    _buildSettings = &container.Resolve<pymo::BuildSettings>();
    _internetConnection = &container.Resolve<framework::IInternetConnection>();
    _pymoDataHolder = &container.Resolve<PymoDataHolder>();
    _mediationFactory = &container.Resolve<MediationFactory>();
    _levelChanger = &container.Resolve<framework::LevelChanger>();
    _random = &container.Resolve<platform::Random>();
    // The one optional dependency: the pointer is null when no service is bound.
    _nativeAdsService = container.TryResolve<INativeAdsService>();
}

void MediationController::Initialize() {
    _mediationDataUpdated = _pymoDataHolder->OnMediationDataUpdated.Subscribe([this] { MediationDataUpdatedHandler(); });
    _startLoad = _levelChanger->OnStartLoad.Subscribe([this](framework::LevelId) { StartLoadHandler(); });
}

void MediationController::Dispose() {
    _mediationDataUpdated.Reset();
    _startLoad.Reset();
    _ageUpdate.Reset();
}

void MediationController::Tick() {
    if (_mediationBanner) _mediationBanner->Tick();
    if (_mediationInterstitial) _mediationInterstitial->Tick();
    if (_mediationReward) _mediationReward->Tick();
}

// Updates that come after the start change nothing, because the ad types are built from the first
// data alone.
void MediationController::MediationDataUpdatedHandler() { InitWhenAgeKnown(); }

// A scene load starts the mediation too, but not before the age is known: a children's app must not start
// ad networks for a user whose age it does not know yet.
void MediationController::StartLoadHandler() {
    if (_pymoDataHolder->GetMediationData()) InitWhenAgeKnown();
}

void MediationController::InitWhenAgeKnown() {
    if (_initiated) return;
    if (_coppa->AgeExists()) {
        Init();
        return;
    }
    // The check keeps a single subscription when several triggers come before the age is known: a
    // data update and two scene loads still subscribe once.
    if (!_ageUpdate.Active()) _ageUpdate = _coppa->OnAgeUpdate.Subscribe([this] { CoppaAgeUpdateHandler(); });
}

void MediationController::CoppaAgeUpdateHandler() {
    // One age update is enough. If Init then finds no data it leaves _initiated unset, and a later
    // trigger can start again.
    _ageUpdate.Reset();
    Init();
}

void MediationController::Init() {
    if (_initiated) return;
    const auto data = _pymoDataHolder->GetMediationData();
    if (!data) return;
    // Set only once the data is there, so an earlier attempt does not block a later one, and
    // before the work, so a nested call returns at the guard above.
    _initiated = true;
    // Adapters come before the ad types because each zone is made over its network's adapter.
    _mediationFactory->CreateAdapters();
    for (const auto& adTypeData : data->AdTypesData) {
        // A format listed twice: the first entry holds.
        if (_mediationAds.contains(adTypeData.AdType)) continue;
        switch (adTypeData.AdType) {
            case AdType::Banner:
                _mediationBanner = _mediationFactory->CreateMediationBanner(adTypeData);
                _mediationAds[AdType::Banner] = _mediationBanner.get();
                break;
            case AdType::Interstitial:
                _mediationInterstitial = _mediationFactory->CreateMediationInterstitial(adTypeData);
                _mediationAds[AdType::Interstitial] = _mediationInterstitial.get();
                break;
            case AdType::Rewarded:
                _mediationReward = _mediationFactory->CreateMediationReward(adTypeData);
                _mediationAds[AdType::Rewarded] = _mediationReward.get();
                break;
            default:
                break;
        }
    }
    // Started before the first pass, so that no zone is asked to load before its network's library is.
    _mediationFactory->InitAdapters();
    CachePass();
}

void MediationController::CachePass() {
    _debugService->Log(framework::DebugServiceTagConsts::ADS, "Mediation: Caching ads");
    if (_waterfallState && _internetConnection->IsInternetExists()) {
        // AdsEnabled holds back banners only; the other two formats load regardless of it. Passing
        // false leaves each format's own AutoCacheEnabled to decide.
        if (_buildSettings->AdsEnabled && _mediationBanner) _mediationBanner->Load(false);
        if (_mediationInterstitial) _mediationInterstitial->Load(false);
        if (_mediationReward) _mediationReward->Load(false);
    }
    _cacheRepeateTime = _random->Range(kCacheRepeatMin, kCacheRepeatMax);
    OnCache.Raise();
    // Scheduled even when the connection was down and nothing loaded, so loading resumes by itself
    // on a later pass. The delay is drawn anew each time, so the gaps vary.
    Steps().After(_cacheRepeateTime, [this] { CachePass(); }, "CachePass");
}

IBannerZone* MediationController::CurrentBanner() const { return _mediationBanner ? _mediationBanner->ShowedBannerZone() : nullptr; }

// Null before Init and for a format that the data did not list. The pointer stays owned by the
// controller.
AbstractMediationAds* MediationController::AdsOf(AdType adType) const {
    auto found = _mediationAds.find(adType);
    return found != _mediationAds.end() ? found->second : nullptr;
}

}  // namespace pymo::mediation
