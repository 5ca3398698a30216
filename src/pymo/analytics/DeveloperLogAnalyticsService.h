#pragma once
// An analytics back-end of our own that sends nothing anywhere: it writes every event and user property to
// the developer log under "ANALYTICS", so a developer (and a test) can read what the analytics layer built.

#include "framework/IAnalyticsService.h"

namespace framework {
class IDebugService;
}
namespace platform {
class Container;
}

namespace pymo::analytics {

class DeveloperLogAnalyticsService final : public framework::IAnalyticsService {
public:
    void Inject(platform::Container& container);
    void Initialize() override { _initialized = true; }

    [[nodiscard]] std::string Name() const override { return "DeveloperLog"; }
    [[nodiscard]] std::string Version() const override { return "1"; }
    [[nodiscard]] bool IsInitialized() const override { return _initialized; }
    void LogEvent(std::string_view message) override;
    void LogEvent(std::string_view message, const std::vector<std::string>& parameters) override;
    // "EVENT: FE action=show bundle_id=... ad_type=Banner ad_format=ads", in the event's order.
    void LogEvent(std::string_view message, const framework::AnalyticsParameters& parameters) override;
    void SetUserProperty(framework::AnalyticsUserPropertyId property, std::string_view value, bool alreadyHasValue) override;

private:
    framework::IDebugService* _debugService = nullptr;
    bool _initialized = false;
};

}  // namespace pymo::analytics
