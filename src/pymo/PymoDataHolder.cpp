/*
 * Stores the records and tells listeners about them. The setters share one order: stamp, store,
 * then raise the event, so a listener that reads the holder from its callback finds the new
 * record.
 */
#include "pymo/PymoDataHolder.h"

#include "platform/Container.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "pymo/PymoUtils.h"

namespace pymo {

void PymoDataHolder::Inject(platform::Container& container) { _time = &container.GetWorld().GetTime(); }

// Gives 0 until Inject has supplied the clock, and a record stored before that is stamped 0.
double PymoDataHolder::Now() const { return _time ? _time->UnscaledTimeSinceStart() : 0.0; }

void PymoDataHolder::SetPlatformData(pymo::PlatformData record) {
    _platformData = Stamped(std::move(record));
    // Reads the stored record because the parameter has been moved from. It needs the bundle id
    // set beforehand, and runs before the event so that listeners see the matching category.
    _categoryId = Utils::GetCategoryId(_platformData->CategoriesData, _bundleId);
    OnPlatformDataUpdated.Raise();
}

void PymoDataHolder::SetAppInfoData(pymo::AppInfoData record) {
    _appInfoData = Stamped(std::move(record));
    OnAppInfoDataUpdated.Raise();
}

void PymoDataHolder::SetMonetizationData(std::optional<pymo::MonetizationData> record) {
    if (!record) return;
    _monetizationData = Stamped(std::move(*record));
    OnMonetizationDataUpdated.Raise();
}

void PymoDataHolder::SetMediationData(pymo::MediationData record) {
    _mediationData = Stamped(std::move(record));
    OnMediationDataUpdated.Raise();
}

// Created on first use; storing one record leaves the other two as they were.
pymo::CrosspromoData& PymoDataHolder::Crosspromo() {
    if (!_crosspromoData) _crosspromoData.emplace();
    return *_crosspromoData;
}

void PymoDataHolder::SetCrosspromoBackFillData(pymo::BackFillData record) {
    Crosspromo().BackFillData = Stamped(std::move(record));
    OnCrosspromoBackFillDataUpdated.Raise();
}

void PymoDataHolder::SetCrosspromoFeaturedData(pymo::FeaturedData record) {
    Crosspromo().FeaturedData = Stamped(std::move(record));
    OnCrosspromoFeaturedDataUpdated.Raise();
}

void PymoDataHolder::SetCrosspromoIconData(pymo::IconData record) {
    Crosspromo().IconData = Stamped(std::move(record));
    OnCrosspromoIconDataUpdated.Raise();
}

}  // namespace pymo
