/*
 * Fulfils IAnalyticsService with empty bodies, so callers can report events without asking whether
 * a back-end is present.
 */
#pragma once
#include "framework/IAnalyticsService.h"

namespace framework {

// The back-end of a build without analytics: accepts everything and sends nothing.
class DummyAnalyticsService final : public IAnalyticsService {
public:
    void Initialize() override {}
    [[nodiscard]] std::string Name() const override { return "Dummy"; }
    [[nodiscard]] std::string Version() const override { return ""; }
    // True from construction on, even before Initialize, so code that waits for a ready back-end
    // is not held up.
    [[nodiscard]] bool IsInitialized() const override { return true; }
    void LogEvent(std::string_view) override {}
    void LogEvent(std::string_view, const std::vector<std::string>&) override {}
    void LogEvent(std::string_view, const AnalyticsParameters&) override {}
    void SetUserProperty(AnalyticsUserPropertyId, std::string_view, bool) override {}
};

}  // namespace framework
