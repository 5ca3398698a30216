/*
 * Answers which package the running app is and which category lists a given package.
 */
#include "pymo/PymoUtils.h"

#include "platform/BuildInfo.h"

namespace pymo {

std::string Utils::GetBundleId(const platform::BuildInfo& buildInfo) { return buildInfo.packageId; }

std::string Utils::GetCategoryId(const std::vector<CategoryData>& categories, std::string_view bundleId) {
    for (const auto& category : categories)
        for (const auto& app : category.AppsList)
            if (app.BundleId == bundleId) return category.CategoryId;
    // Also reached when there are no categories at all.
    return {};
}

}  // namespace pymo
