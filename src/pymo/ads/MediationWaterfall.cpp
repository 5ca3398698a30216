/*
 * Runs a pass over a queue of zones with at most one load awaited at a time. TryLoadNext takes
 * zones from the front, counts the ready ones and starts the next load; the zone's events or the
 * time-out in Tick lead to OnAnswer, which posts a step, and RunStep counts the result and goes
 * on. Complete ends the pass. Inject must come before StartWaterfall, and a shared_ptr must own
 * the object, since a posted step holds a weak reference and does nothing once that is empty.
 */
#include "pymo/ads/MediationWaterfall.h"

#include <fmt/format.h>

#include "framework/DebugServiceTagConsts.h"
#include "framework/IDebugService.h"
#include "platform/BuildInfo.h"
#include "platform/Container.h"
#include "platform/EnumNames.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/World.h"
#include "pymo/ads/MediationController.h"

namespace pymo::mediation {

// A null list is replaced by an empty one, so StartWaterfall can dereference it unchecked.
MediationWaterfall::MediationWaterfall(std::shared_ptr<const ZoneList> zones, AdType adType, float timeout,
                                       MediationWaterfallSettings waterfallSettings)
    : _zones(zones ? std::move(zones) : std::make_shared<const ZoneList>()),
      _adType(adType),
      _timeout(timeout),
      _waterfallSettings(waterfallSettings) {}

void MediationWaterfall::Inject(platform::Container& container) {
    _debugService = &container.Resolve<framework::IDebugService>();
    if (auto* controller = container.TryResolve<MediationController>()) _mediationController = platform::Component::MakeHandle(*controller);
    _time = &container.GetWorld().GetTime();
    _dispatcher = &container.Resolve<platform::MainThreadDispatcher>();
    _buildInfo = &container.Resolve<platform::BuildInfo>();
}

void MediationWaterfall::StartWaterfall() {
    const std::string name = platform::EnumToString(_adType);
    if (_isStarted) {
        Log(fmt::format("Waterfall not started: {}, already in process", name));
        return;
    }
    _isStarted = true;
    Log(fmt::format("Waterfall started: {}", name));
    _counter = 0;
    _zonesStack.clear();
    // The queue holds plain pointers; the shared list in `_zones` keeps the zones alive.
    for (const auto& zone : *_zones) _zonesStack.push_back(zone.get());
    TryLoadNext();
}

void MediationWaterfall::TryLoadNext() {
    while (true) {
        if (!WaterfallState()) return;  // paused: Tick resumes the pass once the state is back on
        // With a limit of 2, A ready, B failing and C loading, the count reaches 2 after C. D is
        // then not loaded, and Complete disposes of it if it was still loaded from before.
        if (_counter >= _waterfallSettings.CachedZonesCount || _zonesStack.empty()) {
            Complete();
            return;
        }
        _currentZone = _zonesStack.front();
        _zonesStack.pop_front();
        if (_currentZone->IsLoaded()) {
            ++_counter;
            continue;
        }
        // A zone that is already loading, or may not load here, drops out of this pass uncounted.
        if (!_currentZone->IsLoadingInProgress() && MayLoadHere(*_currentZone)) {
            const std::uint64_t load = ++_load;
            _startLoadingTime = Now();
            _waiting = true;
            // Subscribed before the load: a zone may answer inside Load.
            _loadHandler = _currentZone->OnLoad().Subscribe([this, load] { OnAnswer(load, true); });
            _failureHandler = _currentZone->OnFailedLoad().Subscribe([this, load] { OnAnswer(load, false); });
            _currentZone->Load();
            return;
        }
    }
}

void MediationWaterfall::OnAnswer(std::uint64_t load, bool loaded) {
    if (!_waiting || load != _load) return;
    _waiting = false;
    _loadHandler.Reset();
    _failureHandler.Reset();
    QueueStep(load, loaded);
}

// Posting lets the zone's callback return first. Calling TryLoadNext directly would nest one level
// deeper for each zone that answers inside Load.
void MediationWaterfall::QueueStep(std::uint64_t load, bool counted) {
    _stepQueued = true;
    _dispatcher->Post([weak = weak_from_this(), load, counted] {
        if (auto self = weak.lock()) self->RunStep(load, counted);
    });
}

void MediationWaterfall::RunStep(std::uint64_t load, bool counted) {
    _stepQueued = false;
    if (load != _load || !_isStarted) return;
    if (counted) ++_counter;
    TryLoadNext();
}

void MediationWaterfall::Tick() {
    if (!_isStarted) return;
    if (_waiting) {
        // The zone keeps loading; should it answer later, it is simply loaded and counts at a later pass.
        if (Now() - _startLoadingTime >= _timeout) OnAnswer(_load, false);
        return;
    }
    // A started pass with no load awaited and no step queued was halted by the pause. The step is
    // uncounted because RunStep added the last answer before the halt, and `_stepQueued` prevents
    // a second step on the next frame.
    if (!_stepQueued && WaterfallState()) QueueStep(_load, false);
}

void MediationWaterfall::Complete() {
    if (!WaterfallState()) return;
    // Only the first ready zones in priority order stay loaded.
    for (auto* zone : _zonesStack)
        if (zone->IsLoaded()) zone->Dispose();
    _zonesStack.clear();
    _currentZone = nullptr;
    _isStarted = false;
    Log(fmt::format("Waterfall completed: {}", platform::EnumToString(_adType)));
}

bool MediationWaterfall::WaterfallState() const {
    const auto* controller = _mediationController.Get();
    return !controller || controller->WaterfallState();
}

bool MediationWaterfall::MayLoadHere(const IAdsZone& zone) const {
    // Outside networks load only on a phone platform; the desktop plays the phone.
    const bool phone = _buildInfo->platform == platform::RuntimePlatform::Android;
    return phone || zone.ZoneData().Network == MediationNetwork::CrosspromoBackFill;
}

// Unscaled time keeps the time-out running even when game time is slowed or stopped.
double MediationWaterfall::Now() const { return _time->UnscaledTimeSinceStart(); }

void MediationWaterfall::Log(const std::string& message) const { _debugService->Log(framework::DebugServiceTagConsts::ADS, message); }

}  // namespace pymo::mediation
