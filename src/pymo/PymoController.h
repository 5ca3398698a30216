#pragma once
#include <functional>
#include <optional>

#include "platform/Component.h"
#include "platform/LifecycleHooks.h"
#include "pymo/PymoRecords.h"

namespace platform {
struct BuildInfo;
}

namespace pymo {

class PymoDataHolder;
class PymoLoadersFactory;

// Fills the data holder. At start it takes the monetization record from the cache (or the shipped copy) at
// once, then walks the chain that the records' dependencies impose: the platform's catalogue, then the
// app's own information and monetization, then its mediation and the three cross-promotion records. A
// branch stops where no copy of a record exists at all. Back from the background, it asks again for the
// records older than the refresh period (a minute in debug builds, an hour otherwise).
class PymoController : public platform::Component, public platform::IInitializable {
public:
    // After the initialise hooks of the default order, so that their listeners hear the first records.
    static constexpr int kExecutionOrder = 10;

    void Inject(platform::Container& container) override;
    void Initialize() override;

    // Whether a stored record is at least a refresh period old; false for an absent one.
    [[nodiscard]] bool NeedToRefresh(const AbstractPymoData* record) const;
    // Android: the desktop plays the phone, and no build of it is an iPhone build.
    [[nodiscard]] Platform GetCurrentPlatform() const;
    [[nodiscard]] double RefreshPeriodSeconds() const { return _configsRefreshTimeInSeconds; }

protected:
    void OnApplicationPause(bool paused) override;

private:
    void OnPlatformData(std::optional<PlatformData> record);
    void OnAppInfoData(std::optional<AppInfoData> record);
    void OnRefreshedAppInfoData(std::optional<AppInfoData> record);
    void OnMonetizationData(std::optional<MonetizationData> record);
    void OnMediationData(std::optional<MediationData> record);
    void OnBackFillData(std::optional<BackFillData> record);
    void OnFeaturedData(std::optional<FeaturedData> record);
    void OnIconData(std::optional<IconData> record);
    void Refresh();

    // A callback that reaches this controller only while it lives.
    template <class T>
    std::function<void(std::optional<T>)> Handler(void (PymoController::*handler)(std::optional<T>));

    PymoDataHolder* _pymoDataHolder = nullptr;
    PymoLoadersFactory* _pymoLoadersFactory = nullptr;
    const platform::BuildInfo* _buildInfo = nullptr;
    bool _refreshEnabled = false;
    double _configsRefreshTimeInSeconds = 3600;
};

}  // namespace pymo
