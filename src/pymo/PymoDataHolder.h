#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/Event.h"
#include "pymo/PymoRecords.h"

namespace platform {
class Container;
class Time;
}  // namespace platform

namespace pymo {

// The data holder's container of the three cross-promotion records; each starts absent.
struct CrosspromoData {
    std::shared_ptr<const pymo::BackFillData> BackFillData;
    std::shared_ptr<const pymo::FeaturedData> FeaturedData;
    std::shared_ptr<const pymo::IconData> IconData;
};

// The current copy of every record, each replacement announced by its event. Records are shared and never
// change once stored, so a listener may keep the copy it read; records only get replaced, never removed.
class PymoDataHolder {
public:
    void Inject(platform::Container& container);

    [[nodiscard]] const std::string& BundleId() const { return _bundleId; }
    void SetBundleId(std::string bundleId) { _bundleId = std::move(bundleId); }
    [[nodiscard]] pymo::Platform GetPlatform() const { return _platform; }
    void SetPlatform(pymo::Platform platform) { _platform = platform; }
    // "" until a catalogue of the platform lists the app.
    [[nodiscard]] const std::string& CategoryId() const { return _categoryId; }
    void SetCategoryId(std::string categoryId) { _categoryId = std::move(categoryId); }

    [[nodiscard]] std::shared_ptr<const pymo::PlatformData> GetPlatformData() const { return _platformData; }
    [[nodiscard]] std::shared_ptr<const pymo::AppInfoData> GetAppInfoData() const { return _appInfoData; }
    [[nodiscard]] std::shared_ptr<const pymo::MonetizationData> GetMonetizationData() const { return _monetizationData; }
    [[nodiscard]] std::shared_ptr<const pymo::MediationData> GetMediationData() const { return _mediationData; }
    // Null until the first cross-promotion record arrives.
    [[nodiscard]] const pymo::CrosspromoData* GetCrosspromoData() const { return _crosspromoData ? &*_crosspromoData : nullptr; }

    // Each stores the record stamped with the current time, then raises the record's event.
    // Also works out CategoryId from the record and the app's package id.
    void SetPlatformData(pymo::PlatformData record);
    void SetAppInfoData(pymo::AppInfoData record);
    // An absent record changes nothing and raises nothing.
    void SetMonetizationData(std::optional<pymo::MonetizationData> record);
    void SetMediationData(pymo::MediationData record);
    void SetCrosspromoBackFillData(pymo::BackFillData record);
    void SetCrosspromoFeaturedData(pymo::FeaturedData record);
    void SetCrosspromoIconData(pymo::IconData record);

    // Seconds of the app's monotonic clock, the stamps' time.
    [[nodiscard]] double Now() const;

    platform::Event<> OnPlatformDataUpdated;
    platform::Event<> OnAppInfoDataUpdated;
    platform::Event<> OnMediationDataUpdated;
    platform::Event<> OnMonetizationDataUpdated;
    platform::Event<> OnCrosspromoBackFillDataUpdated;
    platform::Event<> OnCrosspromoFeaturedDataUpdated;
    platform::Event<> OnCrosspromoIconDataUpdated;

private:
    template <class T>
    std::shared_ptr<const T> Stamped(T record) const {
        record.LastUpdateTime = Now();
        return std::make_shared<const T>(std::move(record));
    }
    pymo::CrosspromoData& Crosspromo();

    const platform::Time* _time = nullptr;
    std::string _bundleId;
    pymo::Platform _platform = pymo::Platform::Unknown;
    std::string _categoryId;
    std::shared_ptr<const pymo::PlatformData> _platformData;
    std::shared_ptr<const pymo::AppInfoData> _appInfoData;
    std::shared_ptr<const pymo::MonetizationData> _monetizationData;
    std::shared_ptr<const pymo::MediationData> _mediationData;
    std::optional<pymo::CrosspromoData> _crosspromoData;
};

}  // namespace pymo
