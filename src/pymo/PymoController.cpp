/*
 * Runs the record requests as a chain of callbacks: Initialize starts the first one, and a handler
 * stores what arrived in the data holder before it starts the requests that depend on it. The
 * holder is the shared state, and the platform, bundle id and category that later requests need
 * are read back from it. Inject has to run before Initialize, and Initialize before a refresh can
 * find anything to renew. After a pause and a return, Refresh compares the stamps of the stored
 * records with the clock and requests the old ones again through the same handlers, except for the
 * app record, which has its own.
 */
#include "pymo/PymoController.h"

#include "platform/BuildInfo.h"
#include "platform/Container.h"
#include "pymo/PymoDataHolder.h"
#include "pymo/PymoLoadersFactory.h"
#include "pymo/PymoUtils.h"

namespace pymo {

void PymoController::Inject(platform::Container& container) {
    _pymoDataHolder = &container.Resolve<PymoDataHolder>();
    _pymoLoadersFactory = &container.Resolve<PymoLoadersFactory>();
    _buildInfo = &container.Resolve<platform::BuildInfo>();
    // In seconds, the unit of the holder's Now(), because NeedToRefresh compares the two directly.
    _configsRefreshTimeInSeconds = _buildInfo->isDebugBuild ? 60 : 3600;
}

// T is deduced from the member function's signature, so a handler can be given only to a loader of
// its own record type.
template <class T>
std::function<void(std::optional<T>)> PymoController::Handler(void (PymoController::*handler)(std::optional<T>)) {
    // The callback holds a handle instead of `this`, since a request may finish after the
    // controller is gone; Get() then gives null and the record is dropped.
    auto self = MakeHandle(*this);
    return [self, handler](std::optional<T> record) {
        if (auto* controller = self.Get()) (controller->*handler)(std::move(record));
    };
}

Platform PymoController::GetCurrentPlatform() const { return Platform::Android; }

void PymoController::Initialize() {
    auto& holder = *_pymoDataHolder;
    // Has to be set before a platform record is stored: SetPlatformData looks the category up by
    // this id.
    holder.SetBundleId(Utils::GetBundleId(*_buildInfo));
    holder.SetPlatform(GetCurrentPlatform());
    // The mode of the last run (or of the shipped copy) holds before any request.
    auto cached = _pymoLoadersFactory->CreateMonetizationDataRuntimeLoader(holder.GetPlatform(), Handler(&PymoController::OnMonetizationData),
                                                                           holder.CategoryId(), holder.BundleId());
    // This loader serves just for its cached copy; Load is not called on it. The holder stamps the
    // copy with the present time, so its refresh period counts from this start and not from when
    // the copy was first fetched.
    holder.SetMonetizationData(cached->LoadCachedData());
    _pymoLoadersFactory->CreatePlatformDataRuntimeLoader(holder.GetPlatform(), Handler(&PymoController::OnPlatformData))->Load();
}

void PymoController::OnPlatformData(std::optional<PlatformData> record) {
    if (!record) return;
    auto& holder = *_pymoDataHolder;
    // Stored first, because this call also works out the category that the check below and both
    // requests read.
    holder.SetPlatformData(std::move(*record));
    // The record does not list this app, so there is no category to ask with and the chain ends
    // here.
    if (holder.CategoryId().empty()) return;
    const auto platform = holder.GetPlatform();
    // The two requests do not wait for each other. The app record leads on to four more in
    // OnAppInfoData; the monetization record leads to none.
    _pymoLoadersFactory
        ->CreateAppInfoRuntimeLoader(platform, Handler(&PymoController::OnAppInfoData), holder.CategoryId(), holder.BundleId())
        ->Load();
    _pymoLoadersFactory
        ->CreateMonetizationDataRuntimeLoader(platform, Handler(&PymoController::OnMonetizationData), holder.CategoryId(),
                                              holder.BundleId())
        ->Load();
}

void PymoController::OnAppInfoData(std::optional<AppInfoData> record) {
    if (!record) return;
    auto& holder = *_pymoDataHolder;
    holder.SetAppInfoData(std::move(*record));
    const auto platform = holder.GetPlatform();
    const auto& category = holder.CategoryId();
    // Mediation is asked for by category and bundle id, the three cross-promotion records by
    // category alone.
    _pymoLoadersFactory
        ->CreateMediationDataRuntimeLoader(platform, Handler(&PymoController::OnMediationData), category, holder.BundleId())
        ->Load();
    _pymoLoadersFactory->CreateBackFillDataRuntimeLoader(platform, Handler(&PymoController::OnBackFillData), category)->Load();
    _pymoLoadersFactory->CreateFeaturedDataRuntimeLoader(platform, Handler(&PymoController::OnFeaturedData), category)->Load();
    _pymoLoadersFactory->CreateIconDataRuntimeLoader(platform, Handler(&PymoController::OnIconData), category)->Load();
}

// Unlike OnAppInfoData it starts nothing further. An absent record leaves the old one with its old
// stamp, so the next return to the app asks again.
void PymoController::OnRefreshedAppInfoData(std::optional<AppInfoData> record) {
    if (record) _pymoDataHolder->SetAppInfoData(std::move(*record));
}

// Passed on unchecked, since the holder itself ignores an absent record.
void PymoController::OnMonetizationData(std::optional<MonetizationData> record) {
    _pymoDataHolder->SetMonetizationData(std::move(record));
}

void PymoController::OnMediationData(std::optional<MediationData> record) {
    if (record) _pymoDataHolder->SetMediationData(std::move(*record));
}

// The first cross-promotion record to arrive, here or in the two handlers below, creates the
// holder's container, which lets Refresh go past its null check.
void PymoController::OnBackFillData(std::optional<BackFillData> record) {
    if (record) _pymoDataHolder->SetCrosspromoBackFillData(std::move(*record));
}

void PymoController::OnFeaturedData(std::optional<FeaturedData> record) {
    if (record) _pymoDataHolder->SetCrosspromoFeaturedData(std::move(*record));
}

void PymoController::OnIconData(std::optional<IconData> record) {
    if (record) _pymoDataHolder->SetCrosspromoIconData(std::move(*record));
}

void PymoController::OnApplicationPause(bool paused) {
    if (paused) {
        // Never cleared again: a resume call that comes before the first pause does nothing, and
        // later ones refresh.
        _refreshEnabled = true;
        return;
    }
    if (_refreshEnabled) Refresh();
}

void PymoController::Refresh() {
    auto& holder = *_pymoDataHolder;
    const auto platform = holder.GetPlatform();
    // Copies, so that the requests below use the same ids even if a handler writes to the holder
    // in between.
    const std::string category = holder.CategoryId();
    const std::string bundleId = holder.BundleId();
    // A refreshed app record does not start the mediation and cross-promotion requests again.
    if (NeedToRefresh(holder.GetAppInfoData().get()))
        _pymoLoadersFactory->CreateAppInfoRuntimeLoader(platform, Handler(&PymoController::OnRefreshedAppInfoData), category, bundleId)
            ->Load();
    // A record that never arrived gives null and so false: a refresh renews what is stored and
    // does not fetch a first copy.
    if (NeedToRefresh(holder.GetMonetizationData().get()))
        _pymoLoadersFactory->CreateMonetizationDataRuntimeLoader(platform, Handler(&PymoController::OnMonetizationData), category, bundleId)
            ->Load();
    const auto* crosspromo = holder.GetCrosspromoData();
    if (!crosspromo) return;
    if (NeedToRefresh(crosspromo->BackFillData.get()))
        _pymoLoadersFactory->CreateBackFillDataRuntimeLoader(platform, Handler(&PymoController::OnBackFillData), category)->Load();
    if (NeedToRefresh(crosspromo->FeaturedData.get()))
        _pymoLoadersFactory->CreateFeaturedDataRuntimeLoader(platform, Handler(&PymoController::OnFeaturedData), category)->Load();
    if (NeedToRefresh(crosspromo->IconData.get()))
        _pymoLoadersFactory->CreateIconDataRuntimeLoader(platform, Handler(&PymoController::OnIconData), category)->Load();
}

bool PymoController::NeedToRefresh(const AbstractPymoData* record) const {
    if (!record || !record->LastUpdateTime) return false;
    // With the 3600 second period, a record stamped at 100 is still fresh at 3699 (3599 elapsed)
    // and due at 3700 (3600 elapsed).
    return _pymoDataHolder->Now() - *record->LastUpdateTime >= _configsRefreshTimeInSeconds;
}

}  // namespace pymo
