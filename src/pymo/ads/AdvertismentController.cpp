/*
 * Stands between the app and the master ad behaviour. At start it subscribes to the master, then
 * passes the age gate and the consent gate in turn; each goes on at once or waits for one event,
 * and the last step starts the master. Each master event becomes a log line and a posted call, so
 * listeners hear it from the dispatcher. For a show with a fall-back, an AdShowingHandler listens
 * to these same facade events and asks for the second format when the first fails.
 */
#include "pymo/ads/AdvertismentController.h"

#include <fmt/format.h>

#include "framework/COPPA.h"
#include "framework/DebugServiceTagConsts.h"
#include "framework/IAskForConsent.h"
#include "framework/IDebugService.h"
#include "framework/IInternetConnection.h"
#include "platform/Container.h"
#include "platform/EngineLog.h"
#include "platform/EnumNames.h"
#include "platform/MainThreadDispatcher.h"
#include "pymo/ads/AdShowingHandler.h"
#include "pymo/ads/BuildSettings.h"

namespace pymo::mediation {

namespace {

std::string FormatName(AdType adType) { return platform::EnumToString(adType); }

}  // namespace

// Constructor and destructor are defined here because the header only declares AdShowingHandler,
// and destroying the unique_ptr to it needs the complete type.
AdvertismentController::AdvertismentController() = default;
AdvertismentController::~AdvertismentController() = default;

void AdvertismentController::Inject(platform::Container& container) {
    _debugService = &container.Resolve<framework::IDebugService>();
    _internetConnection = container.TryResolve<framework::IInternetConnection>();
    _buildSettings = &container.Resolve<pymo::BuildSettings>();
    _adBehavior = container.TryResolve<IAdBehavior>();
    _askForConsent = &container.Resolve<framework::IAskForConsent>();
    _coppa = &container.Resolve<framework::COPPA>();
    _dispatcher = &container.Resolve<platform::MainThreadDispatcher>();
    _engineLog = container.TryResolve<platform::EngineLog>();
}

void AdvertismentController::Initialize() {
    // Taken before subscribing, since each relayed event copies this handle.
    _self = MakeHandle(*this);
    if (!_adBehavior) return;
    // Comes before the gates: if age and consent are already known, the master starts inside
    // PassAgeGate, and events raised during its Init would otherwise be missed.
    SubscribeToMaster();
    // This build always carries the mediation, which must not start before the age and the consent are known.
    PassAgeGate();
}

// Afterwards no master event is relayed and no late age or consent answer can start the master.
// Calls already posted still run if the component is alive by then.
void AdvertismentController::Dispose() {
    _masterSubscriptions.Clear();
    _ageUpdate.Reset();
    _consentAnswer.Reset();
    _pendingShow.reset();
}

// The arguments are taken as decayed values, so a const std::string& becomes a std::string, and
// are copied into the posted call: the master's references need not live until the dispatcher runs
// it.
template <class... Args>
void AdvertismentController::Relay(std::string line, platform::Event<Args...> AdvertismentController::* event, std::decay_t<Args>... args) {
    _dispatcher->Post([self = _self, line = std::move(line), event, args...] {
        // Looked up when the call runs, not when it is posted, because the component may have been
        // destroyed in between.
        auto* facade = self.Get();
        if (!facade) return;
        // Logged here rather than at posting, so each line stands directly before its event's
        // effects.
        facade->_debugService->Log(framework::DebugServiceTagConsts::ADS, line);
        (facade->*event).Raise(args...);
    });
}

void AdvertismentController::SubscribeToMaster() {
    using Self = AdvertismentController;
    auto& m = *_adBehavior;
    _masterSubscriptions += m.OnAdvertismentInit().Subscribe(
        [this](const std::string& id) { Relay(fmt::format("{0} initialized", id), &Self::OnAdvertismentInit, id); });
    _masterSubscriptions += m.OnClicked().Subscribe([this](const std::string& id, AdType adType) {
        Relay(fmt::format("{0} On click: {1}", id, FormatName(adType)), &Self::OnClicked, id, adType);
    });
    _masterSubscriptions += m.OnClosed().Subscribe([this](const std::string& id, AdType adType) {
        Relay(fmt::format("{0} on closed: {1}", id, FormatName(adType)), &Self::OnClosed, id, adType);
    });
    _masterSubscriptions += m.OnFailedLoad().Subscribe([this](const std::string& id, AdType adType, const std::string& error) {
        Relay(fmt::format("{0} on failed load: {1} with error: {2}", id, FormatName(adType), error), &Self::OnFailedLoad, id, adType);
    });
    _masterSubscriptions += m.OnFinished().Subscribe([this](const std::string& id, AdType adType) {
        Relay(fmt::format("{0} on finished: {1}", id, FormatName(adType)), &Self::OnFinished, id, adType);
    });
    _masterSubscriptions += m.OnLoaded().Subscribe([this](const std::string& id, AdType adType) {
        Relay(fmt::format("{0} on loaded: {1}", id, FormatName(adType)), &Self::OnLoaded, id, adType);
    });
    _masterSubscriptions += m.OnShowed().Subscribe([this](const std::string& id, AdType adType) {
        Relay(fmt::format("{0} on showed: {1}", id, FormatName(adType)), &Self::OnShowed, id, adType);
    });
    _masterSubscriptions += m.OnFailedShowed().Subscribe([this](const std::string& id, AdType adType) {
        Relay(fmt::format("{0} on failed showed: {1}", id, FormatName(adType)), &Self::OnFailedShowed, id, adType);
    });
    _masterSubscriptions += m.OnRewardRecieved().Subscribe([this](const std::string& id, const std::string& tag) {
        Relay(fmt::format("{0} reward recieved: {1}", id, tag), &Self::OnRewardRecieved, id, tag);
    });
}

void AdvertismentController::PassAgeGate() {
    if (_coppa->AgeExists()) {
        PassConsentGate();
        return;
    }
    _ageUpdate = _coppa->OnAgeUpdate.Subscribe([this] {
        // One update is enough; dropping the subscription keeps a later age change from passing
        // the gates again.
        _ageUpdate.Reset();
        PassConsentGate();
    });
}

void AdvertismentController::PassConsentGate() {
    if (_askForConsent->ConsentExists()) {
        Init();
        return;
    }
    // The answer's value is ignored: a refusal starts the master just as an agreement does, since
    // this gate only waits for an answer to exist.
    _consentAnswer = _askForConsent->OnConsentAnswer().Subscribe([this](bool) {
        _consentAnswer.Reset();
        Init();
    });
}

void AdvertismentController::Init() {
    if (_isInitialized || !_adBehavior) return;
    _debugService->Log(framework::DebugServiceTagConsts::ADS, "AdvertismentController start initiating...");
    _adBehavior->Init();
    // Set before the event is raised, so listeners already see IsInitialized as true. This event
    // is raised directly with the id "Master", while those relayed from the master carry the
    // master's own ids.
    _isInitialized = true;
    OnAdvertismentInit.Raise(kMasterId);
}

bool AdvertismentController::IsAvailable(AdType adType) const {
    if (adType == AdType::Banner) return true;
    return _adBehavior && _adBehavior->IsAvailable(adType);
}

void AdvertismentController::Show(AdType adType, const std::string& tag) {
    if (_buildSettings->AdsEnabled) ShowForced(adType, tag);
}

void AdvertismentController::ShowForced(AdType adType, const std::string& tag) {
    // Dropped even if the request then turns out to be for a banner or there is no master.
    DropPendingShow();
    if (adType == AdType::Banner || !_adBehavior) return;
    _adBehavior->Show(adType, tag);
}

void AdvertismentController::Show(AdType adType1, AdType adType2, const std::string& tag) {
    DropPendingShow();
    if (!_buildSettings->AdsEnabled || !_adBehavior) return;
    if (adType1 == AdType::Banner || adType2 == AdType::Banner) {
        if (_engineLog) _engineLog->Error("Exception: Метод Show(AdType adType1, AdType adType2, string tag) не поддерживает баннера!");
        return;
    }
    // Equal formats are only reported, not refused: the show goes on, with the format as its own
    // fall-back.
    if (adType1 == adType2 && _engineLog)
        _engineLog->Error("Exception: Метод Show(AdType adType1, AdType adType2, string tag) не поддерживает одинковые AdType");
    if (_adBehavior->IsAvailable(adType1)) {
        // The second format is checked when the failure arrives, as its availability may have
        // changed by then. With Interstitial and Rewarded, a failed interstitial leads to a plain
        // rewarded show with the same tag, which has no further fall-back.
        _pendingShow = std::make_unique<AdShowingHandler>(*this, adType1, tag, [this, adType2](IAdBehavior& adBehavior, AdType, const std::string& shownTag) {
            if (adBehavior.IsAvailable(adType2)) Show(adType2, shownTag);
        });
        // The handler is stored before it starts, because it has to outlive this call to receive
        // the outcome.
        _pendingShow->Show();
    } else if (_adBehavior->IsAvailable(adType2)) {
        // The first format is not available, so the second is shown directly and no handler waits;
        // if neither is available, nothing happens.
        Show(adType2, tag);
    }
}

void AdvertismentController::DropPendingShow() {
    // This may end the handler whose failure action is asking: it copied what it still needs before asking.
    _pendingShow.reset();
}

}  // namespace pymo::mediation
