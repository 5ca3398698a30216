#pragma once
// User properties: named facts about the user that the back-end attaches to every event (the interface
// language, the platform, the monetization type). Each is kept in the preference store; every change goes to
// the back-end and is announced.

#include <map>
#include <memory>
#include <string>

#include "framework/IAnalyticsUserProperties.h"
#include "platform/LifecycleHooks.h"

namespace framework {
class IAnalyticsService;
class IDebugService;
}  // namespace framework
namespace platform {
class Container;
class IPreferenceStore;
}  // namespace platform

namespace pymo::analytics {

class AnalyticsUserProperty {
public:
    explicit AnalyticsUserProperty(framework::AnalyticsUserPropertyId property);
    void Inject(platform::Container& container);

    // The preference key: "ANALYTICS_USER_PROPERTY_" and the id's name in upper case.
    [[nodiscard]] const std::string& PrefsName() const { return _prefsName; }
    [[nodiscard]] bool HasValue() const;
    // The back-end hears whether a value was stored before, even when it is the same one.
    void SetValue(std::string_view value);
    // "" when none is stored.
    [[nodiscard]] std::string GetValue() const;

private:
    framework::IDebugService* _debugService = nullptr;
    framework::IAnalyticsService* _analyticsService = nullptr;
    platform::IPreferenceStore* _preferences = nullptr;
    framework::AnalyticsUserPropertyId _property;
    std::string _prefsName;
};

class AnalyticsUserProperties final : public framework::IAnalyticsUserProperties, public platform::IInitializable {
public:
    static constexpr const char* kUnavailableProperty = "Unavailable property";

    // Makes the properties at once: the language controller sets the language while it is being made,
    // before any initialise hook runs.
    void Inject(platform::Container& container);
    // Writes the platform once per install.
    void Initialize() override;

    [[nodiscard]] platform::Event<framework::AnalyticsUserPropertyId>& OnUserPropertyUpdated() override { return _onUserPropertyUpdated; }
    // Ignored for an id without a property.
    void SetPropertyValue(framework::AnalyticsUserPropertyId id, std::string_view value) override;
    [[nodiscard]] std::string GetPropertyValue(framework::AnalyticsUserPropertyId id) const override;

private:
    std::map<framework::AnalyticsUserPropertyId, std::shared_ptr<AnalyticsUserProperty>> _availableProperties;
    platform::Event<framework::AnalyticsUserPropertyId> _onUserPropertyUpdated;
};

}  // namespace pymo::analytics
