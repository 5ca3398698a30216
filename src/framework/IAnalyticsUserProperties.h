#pragma once
#include <string>
#include <string_view>

#include "platform/EnumNames.h"
#include "platform/Event.h"

namespace framework {

enum class AnalyticsUserPropertyId { Language = 0, Platform = 1, MonetizationType = 3 };

// The store of analytics user properties: a hook that the services SDK implements; absent unless its
// installer runs, so every user injects it optionally.
class IAnalyticsUserProperties {
public:
    virtual ~IAnalyticsUserProperties() = default;
    [[nodiscard]] virtual platform::Event<AnalyticsUserPropertyId>& OnUserPropertyUpdated() = 0;
    virtual void SetPropertyValue(AnalyticsUserPropertyId id, std::string_view value) = 0;
    [[nodiscard]] virtual std::string GetPropertyValue(AnalyticsUserPropertyId id) const = 0;
};

}  // namespace framework

template <>
struct platform::EnumTraits<framework::AnalyticsUserPropertyId> {
    static constexpr EnumMember<framework::AnalyticsUserPropertyId> members[] = {
        {framework::AnalyticsUserPropertyId::Language, "Language"},
        {framework::AnalyticsUserPropertyId::Platform, "Platform"},
        {framework::AnalyticsUserPropertyId::MonetizationType, "MonetizationType"}};
};
