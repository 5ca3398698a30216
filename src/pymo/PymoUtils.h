#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "pymo/PymoRecords.h"

namespace platform {
struct BuildInfo;
}

namespace pymo {

struct Utils {
    // The running app's package id.
    [[nodiscard]] static std::string GetBundleId(const platform::BuildInfo& buildInfo);
    // The id of the first category, in list order, that lists the package id; "" when none does.
    [[nodiscard]] static std::string GetCategoryId(const std::vector<CategoryData>& categories, std::string_view bundleId);
};

}  // namespace pymo
