#pragma once
#include "pymo/IAnalyticsModulesSettings.h"

namespace platform {
class Container;
}

namespace pymo {

class PymoDataHolder;

// The app record's analytics switches: a group sends only when the record lists it switched on (the first
// entry of its title decides); without the record or its list, nothing sends.
class PymoAnalyticsModulesSettings final : public IAnalyticsModulesSettings {
public:
    void Inject(platform::Container& container);
    [[nodiscard]] bool IsModuleActive(std::string_view moduleId) const override;

private:
    const PymoDataHolder* _pymoDataHolder = nullptr;
};

}  // namespace pymo
