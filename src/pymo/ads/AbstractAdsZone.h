#pragma once
// The base of every zone: its identity, its own load events for the waterfall, and the reports that go to
// the mediation ad behaviour through its network's adapter. `Adapter` is the zone's adapter class and
// `ZoneInterface` its format's interface (IBannerZone, IInterstitialZone, IRewardZone).
//
// A zone reports to its adapter before it raises its own event, so listeners of the mediation hear of a
// load before the waterfall moves on.

#include <memory>
#include <string>
#include <string_view>

#include "framework/DebugServiceTagConsts.h"
#include "framework/IDebugService.h"
#include "platform/Color.h"
#include "platform/Container.h"
#include "platform/Handle.h"
#include "platform/World.h"
#include "pymo/PymoRecords.h"
#include "pymo/ads/AbstractMediationNetworkAdapter.h"
#include "pymo/ads/IAdsZone.h"
#include "pymo/ads/MediationUtils.h"

namespace pymo::mediation {

template <class Adapter, class ZoneInterface>
class AbstractAdsZone : public ZoneInterface {
public:
    using AdapterType = Adapter;
    static constexpr AdType kAdType = ZoneInterface::kAdType;

    AbstractAdsZone(platform::Handle<Adapter> adapter, MediationZoneDataProxy zoneData)
        : _adapter(std::move(adapter)), _zoneData(std::move(zoneData)) {}
    AbstractAdsZone(const AbstractAdsZone&) = delete;
    AbstractAdsZone& operator=(const AbstractAdsZone&) = delete;

    // Made as the factory makes zones: over the adapter of their network, with the zone id for this device.
    // An adapter of another class is a programming error.
    template <class Zone>
    static std::shared_ptr<IAdsZone> Create(platform::Container& container, AbstractMediationNetworkAdapter& adapter,
                                            const MediationZoneData& zoneData) {
        auto* typed = dynamic_cast<typename Zone::AdapterType*>(&adapter);
        if (!typed) throw platform::InjectionError("a zone made over the adapter of another network: " + adapter.GetZoneIdString(nullptr));
        MediationZoneDataProxy proxy{zoneData.Network, MediationUtils::GetZoneId(zoneData, Zone::kAdType, container.GetWorld().GetScreen())};
        return container.Instantiate<Zone>(platform::Component::MakeHandle(*typed), std::move(proxy));
    }

    void Inject(platform::Container& container) { _debugService = &container.Resolve<framework::IDebugService>(); }

    [[nodiscard]] platform::Event<>& OnLoad() override { return _onLoad; }
    [[nodiscard]] platform::Event<>& OnFailedLoad() override { return _onFailedLoad; }
    [[nodiscard]] const MediationZoneDataProxy& ZoneData() const override { return _zoneData; }
    [[nodiscard]] AdType GetAdType() const override { return kAdType; }
    [[nodiscard]] bool IsLoadingInProgress() const override { return _isLoadingInProgress || _isShowing; }

protected:
    [[nodiscard]] const std::string& ZoneId() const { return _zoneData.ZoneId; }
    [[nodiscard]] Adapter* GetAdapter() const { return _adapter.Get(); }

    // The zone's own events, for the waterfall.
    void Loaded() { _onLoad.Raise(); }
    void FailedLoaded() { _onFailedLoad.Raise(); }

    void ReportLoaded() {
        if (auto* adapter = GetAdapter()) adapter->Loaded(_zoneData, kAdType);
    }
    void ReportFailedLoad(const std::string& error) {
        if (auto* adapter = GetAdapter()) adapter->FailedLoad(_zoneData, kAdType, error);
    }
    void ReportShowed() {
        if (auto* adapter = GetAdapter()) adapter->Showed(_zoneData, kAdType);
    }
    void ReportFailedShowed() {
        if (auto* adapter = GetAdapter()) adapter->FailedShowed(_zoneData, kAdType);
    }
    void ReportClicked() {
        if (auto* adapter = GetAdapter()) adapter->Clicked(_zoneData, kAdType);
    }
    void ReportClosed() {
        if (auto* adapter = GetAdapter()) adapter->Closed(_zoneData, kAdType);
    }
    void ReportRewardReceived(const std::string& tag) {
        if (auto* adapter = GetAdapter()) adapter->RewardReceived(_zoneData, tag);
    }

    // A load of the zone ended: the mediation hears of it first, then the waterfall.
    void LoadSucceeded() {
        _isLoadingInProgress = false;
        ReportLoaded();
        Loaded();
    }
    void LoadFailed(const std::string& error) {
        _isLoadingInProgress = false;
        ReportFailedLoad(error);
        FailedLoaded();
    }

    // The adapter for a load to start, or none: a zone without an id logs its red line and loads nothing (a
    // waterfall waiting for it gives up at its time-out).
    Adapter* AdapterForLoad(std::string_view emptyIdLine) {
        if (ZoneId().empty()) {
            LogError(emptyIdLine);
            return nullptr;
        }
        return GetAdapter();
    }

    // The red line of a zone that cannot load.
    void LogError(std::string_view message) const {
        if (_debugService) _debugService->Log(framework::DebugServiceTagConsts::ADS, message, platform::Color::Red());
    }

    framework::IDebugService* _debugService = nullptr;
    bool _isLoadingInProgress = false;
    // The zone's ad is on screen: the zone counts as busy, so that no caching pass reloads it before it closes.
    bool _isShowing = false;

private:
    platform::Event<> _onLoad;
    platform::Event<> _onFailedLoad;
    platform::Handle<Adapter> _adapter;
    MediationZoneDataProxy _zoneData;
};

}  // namespace pymo::mediation
