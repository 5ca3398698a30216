/*
 * Turns each analytics call into one line of text and passes it to the debug service under the
 * analytics tag. The three LogEvent overloads share the EVENT prefix and differ in how they append
 * parameters. Inject must run before the first call, since every line goes through the debug
 * service it resolves; the initialized flag is not checked when logging.
 */
#include "pymo/analytics/DeveloperLogAnalyticsService.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "framework/DebugServiceTagConsts.h"
#include "framework/IDebugService.h"
#include "platform/Container.h"
#include "platform/EnumNames.h"

namespace pymo::analytics {

namespace {

// Picks the text form by the type the variant holds, at compile time, so a type added to
// AnalyticsValue must be one that fmt can format or get its own branch.
std::string ValueText(const framework::AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>)
                return v;
            else if constexpr (std::is_same_v<V, bool>)
                return v ? "true" : "false";
            else
                return fmt::format("{}", v);
        },
        value);
}

}  // namespace

void DeveloperLogAnalyticsService::Inject(platform::Container& container) { _debugService = &container.Resolve<framework::IDebugService>(); }

void DeveloperLogAnalyticsService::LogEvent(std::string_view message) {
    _debugService->Log(framework::DebugServiceTagConsts::ANALYTICS, fmt::format("EVENT: {}", message));
}

void DeveloperLogAnalyticsService::LogEvent(std::string_view message, const std::vector<std::string>& parameters) {
    // With no parameters the join is empty and the line ends in the space after the message.
    _debugService->Log(framework::DebugServiceTagConsts::ANALYTICS, fmt::format("EVENT: {} {}", message, fmt::join(parameters, " ")));
}

void DeveloperLogAnalyticsService::LogEvent(std::string_view message, const framework::AnalyticsParameters& parameters) {
    std::string line = fmt::format("EVENT: {}", message);
    // Appends in the container's own order: action=show followed by ad_type=Banner gives "
    // action=show ad_type=Banner". Values are not quoted, so one that contains spaces runs into
    // the next pair.
    for (const auto& [key, value] : parameters) line += fmt::format(" {}={}", key, ValueText(value));
    _debugService->Log(framework::DebugServiceTagConsts::ANALYTICS, line);
}

void DeveloperLogAnalyticsService::SetUserProperty(framework::AnalyticsUserPropertyId property, std::string_view value, bool alreadyHasValue) {
    _debugService->Log(framework::DebugServiceTagConsts::ANALYTICS,
                       fmt::format("USER PROPERTY: {}={}{}", platform::EnumToString(property), value, alreadyHasValue ? "" : " (first)"));
}

}  // namespace pymo::analytics
