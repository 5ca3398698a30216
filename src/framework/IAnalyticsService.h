#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "framework/IAnalyticsUserProperties.h"
#include "framework/IVersionHolder.h"
#include "platform/LifecycleHooks.h"

namespace framework {

using AnalyticsValue = std::variant<std::string, long long, double, bool>;
// An event's arguments in the order the event puts them, which is the order the back-end reports them in.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

// The analytics back-end that the analytics layer logs through.
class IAnalyticsService : public platform::IInitializable, public IVersionHolder {
public:
    [[nodiscard]] virtual bool IsInitialized() const = 0;
    virtual void LogEvent(std::string_view message) = 0;
    virtual void LogEvent(std::string_view message, const std::vector<std::string>& parameters) = 0;
    virtual void LogEvent(std::string_view message, const AnalyticsParameters& parameters) = 0;
    virtual void SetUserProperty(AnalyticsUserPropertyId property, std::string_view value, bool alreadyHasValue) = 0;
};

}  // namespace framework
