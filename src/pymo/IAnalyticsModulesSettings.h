#pragma once
#include <string_view>

namespace pymo {

// Whether an analytics event group (by its title) may send events.
class IAnalyticsModulesSettings {
public:
    virtual ~IAnalyticsModulesSettings() = default;
    [[nodiscard]] virtual bool IsModuleActive(std::string_view moduleId) const = 0;
};

}  // namespace pymo
