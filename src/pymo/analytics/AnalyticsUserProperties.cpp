/*
 * Keeps a fixed set of user properties, each able to read and write its own preference key. A
 * change runs from SetPropertyValue to the property, which tells the analytics service, stores the
 * text and logs it, and then the event is raised for listeners. Inject must come before any other
 * use, because until then the map is empty and changes are ignored.
 */
#include "pymo/analytics/AnalyticsUserProperties.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "framework/DebugServiceTagConsts.h"
#include "framework/IAnalyticsService.h"
#include "framework/IDebugService.h"
#include "platform/Color.h"
#include "platform/Container.h"
#include "platform/EnumNames.h"
#include "platform/PreferenceStore.h"

namespace pymo::analytics {

using framework::AnalyticsUserPropertyId;

// The key is built once from the enum's name: a name of Language gives
// ANALYTICS_USER_PROPERTY_LANGUAGE. Renaming the enum's text would therefore leave values already
// stored under the old key unread.
AnalyticsUserProperty::AnalyticsUserProperty(AnalyticsUserPropertyId property) : _property(property) {
    std::string name = platform::EnumToString(property);
    // Taken as unsigned char because toupper is undefined for negative values other than EOF.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    _prefsName = fmt::format("ANALYTICS_USER_PROPERTY_{0}", name);
}

void AnalyticsUserProperty::Inject(platform::Container& container) {
    _debugService = &container.Resolve<framework::IDebugService>();
    _analyticsService = &container.Resolve<framework::IAnalyticsService>();
    _preferences = &container.Resolve<platform::IPreferenceStore>();
}

bool AnalyticsUserProperty::HasValue() const { return _preferences->HasKey(_prefsName); }

void AnalyticsUserProperty::SetValue(std::string_view value) {
    // Has to come before SetString: once the value is stored, HasValue could no longer tell a
    // first value from a later one.
    _analyticsService->SetUserProperty(_property, value, HasValue());
    _preferences->SetString(_prefsName, value);
    _debugService->Log(framework::DebugServiceTagConsts::ANALYTICS,
                       fmt::format("PROPERTY: set {0} to value {1}", platform::EnumToString(_property), value), platform::Color::Magenta());
}

std::string AnalyticsUserProperty::GetValue() const { return _preferences->GetString(_prefsName, ""); }

void AnalyticsUserProperties::Inject(platform::Container& container) {
    // A second Inject keeps the properties made by the first.
    if (!_availableProperties.empty()) return;
    for (auto id : {AnalyticsUserPropertyId::Language, AnalyticsUserPropertyId::Platform, AnalyticsUserPropertyId::MonetizationType})
        _availableProperties.emplace(id, container.Instantiate<AnalyticsUserProperty>(id));
}

void AnalyticsUserProperties::Initialize() {
    auto found = _availableProperties.find(AnalyticsUserPropertyId::Platform);
    if (found == _availableProperties.end() || found->second->HasValue()) return;
    // The desktop plays the phone, which is never the other mobile platform.
    SetPropertyValue(AnalyticsUserPropertyId::Platform, "Android");
}

void AnalyticsUserProperties::SetPropertyValue(AnalyticsUserPropertyId id, std::string_view value) {
    auto found = _availableProperties.find(id);
    if (found == _availableProperties.end()) return;
    // Stored before the event is raised, so a listener that calls GetPropertyValue reads the new
    // value.
    found->second->SetValue(value);
    _onUserPropertyUpdated.Raise(id);
}

std::string AnalyticsUserProperties::GetPropertyValue(AnalyticsUserPropertyId id) const {
    // An id without a property gives the fixed text, while a known property with nothing stored
    // gives an empty string, so the two cases can be told apart.
    auto found = _availableProperties.find(id);
    return found != _availableProperties.end() ? found->second->GetValue() : std::string(kUnavailableProperty);
}

}  // namespace pymo::analytics
