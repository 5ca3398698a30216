#pragma once
// The monetization mode that the server's monetization record sets for the current language, which the
// developer tools may force through a stored override; each record update reports the mode as an analytics
// user property. A change of language alone does not re-evaluate the mode: the next record update does.

#include <string_view>

#include "framework/IMonetizationController.h"
#include "platform/Event.h"
#include "platform/LifecycleHooks.h"

namespace framework {
class IAnalyticsUserProperties;
class ILocalizationController;
}  // namespace framework
namespace platform {
class Container;
class IPreferenceStore;
}  // namespace platform

namespace pymo {

class PymoDataHolder;

class MonetizationController final : public framework::IMonetizationController,
                                     public platform::IInitializable,
                                     public platform::IDisposable {
public:
    void Inject(platform::Container& container);
    void Initialize() override;
    void Dispose() override;

    // The forced mode when one is stored, else the record's.
    [[nodiscard]] framework::MonetizationType MonetizationType() const override;
    // Takes effect at the next read; nothing is announced.
    void SetForcedType(framework::MonetizationType type) override;

private:
    void MonetizationDataUpdatedHandler();

    framework::MonetizationType _monetizationType = framework::MonetizationType::Unknown;
    framework::IAnalyticsUserProperties* _analyticsUserProperties = nullptr;
    framework::ILocalizationController* _localizationController = nullptr;
    PymoDataHolder* _pymoDataHolder = nullptr;
    platform::IPreferenceStore* _preferences = nullptr;
    platform::Subscription _monetizationDataUpdated;
};

// Reports Unknown and ignores every override; nothing binds it.
class DummyMonetizationController final : public framework::IMonetizationController {
public:
    [[nodiscard]] framework::MonetizationType MonetizationType() const override { return framework::MonetizationType::Unknown; }
    void SetForcedType(framework::MonetizationType) override {}
};

struct MonetizationInstaller {
    static void Install(platform::Container& container);
};

}  // namespace pymo
