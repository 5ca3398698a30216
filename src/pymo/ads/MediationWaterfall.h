#pragma once
// Loads one format's zones one at a time, in the server's priority order, until enough of them are ready,
// giving each zone a fixed time to answer. A pass runs from StartWaterfall to its completion; the developer
// tools may pause it through the controller's WaterfallState.

#include <cstdint>
#include <deque>
#include <memory>

#include "platform/Event.h"
#include "platform/Handle.h"
#include "pymo/ads/IAdsZone.h"
#include "pymo/ads/MediationSettings.h"

namespace framework {
class IDebugService;
}
namespace platform {
class Container;
class MainThreadDispatcher;
class Time;
struct BuildInfo;
}  // namespace platform

namespace pymo::mediation {

class MediationController;

class MediationWaterfall : public std::enable_shared_from_this<MediationWaterfall> {
public:
    MediationWaterfall(std::shared_ptr<const ZoneList> zones, AdType adType, float timeout, MediationWaterfallSettings waterfallSettings);
    MediationWaterfall(const MediationWaterfall&) = delete;
    MediationWaterfall& operator=(const MediationWaterfall&) = delete;

    void Inject(platform::Container& container);

    // Starts a pass unless one is running.
    void StartWaterfall();
    // Main thread, once per frame: gives up on a zone that has not answered in time, and resumes a pass that
    // was paused.
    void Tick();

    [[nodiscard]] AdType GetAdType() const { return _adType; }
    [[nodiscard]] float Timeout() const { return _timeout; }
    [[nodiscard]] const MediationWaterfallSettings& WaterfallSettings() const { return _waterfallSettings; }
    [[nodiscard]] bool IsStarted() const { return _isStarted; }
    // Zones found ready in the current pass.
    [[nodiscard]] int Counter() const { return _counter; }

private:
    void TryLoadNext();
    // The zone of the given load answered (or its time ran out); only the first word on a load counts.
    void OnAnswer(std::uint64_t load, bool loaded);
    void QueueStep(std::uint64_t load, bool counted);
    void RunStep(std::uint64_t load, bool counted);
    void Complete();
    [[nodiscard]] bool WaterfallState() const;
    [[nodiscard]] bool MayLoadHere(const IAdsZone& zone) const;
    [[nodiscard]] double Now() const;
    void Log(const std::string& message) const;

    framework::IDebugService* _debugService = nullptr;
    platform::Handle<MediationController> _mediationController;
    const platform::Time* _time = nullptr;
    platform::MainThreadDispatcher* _dispatcher = nullptr;
    const platform::BuildInfo* _buildInfo = nullptr;

    std::shared_ptr<const ZoneList> _zones;
    std::deque<IAdsZone*> _zonesStack;
    IAdsZone* _currentZone = nullptr;
    bool _isStarted = false;
    int _counter = 0;
    // Seconds of the app's monotonic clock.
    double _startLoadingTime = 0;
    AdType _adType;
    float _timeout;
    MediationWaterfallSettings _waterfallSettings;

    // Each load the pass starts gets a number; an answer, a time-out or a step of an older load does nothing.
    std::uint64_t _load = 0;
    bool _waiting = false;
    bool _stepQueued = false;
    platform::Subscription _loadHandler;
    platform::Subscription _failureHandler;
};

}  // namespace pymo::mediation
