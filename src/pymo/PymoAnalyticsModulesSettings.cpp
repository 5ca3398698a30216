/*
 * Answers from the app record that the data holder gives at the moment of each call; nothing is
 * cached here, so Inject must have run first.
 */
#include "pymo/PymoAnalyticsModulesSettings.h"

#include "platform/Container.h"
#include "pymo/PymoDataHolder.h"

namespace pymo {

void PymoAnalyticsModulesSettings::Inject(platform::Container& container) { _pymoDataHolder = &container.Resolve<PymoDataHolder>(); }

bool PymoAnalyticsModulesSettings::IsModuleActive(std::string_view moduleId) const {
    const auto appInfo = _pymoDataHolder->GetAppInfoData();
    if (!appInfo || !appInfo->AnalyticsModulesStatuses) return false;
    // The first match returns at once, even when it is switched off.
    for (const auto& status : appInfo->AnalyticsModulesStatuses->Statuses)
        if (status.ModuleId == moduleId) return status.Status;
    return false;
}

}  // namespace pymo
