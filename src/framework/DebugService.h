/*
 * Declares the debug logger: Log overloads that take a message with an optional tag and colour,
 * and two log events that other code subscribes to. The build flags and the engine log sit beside
 * the events as members, and the log is a reference, so an instance cannot be assigned over.
 */
#pragma once
#include <string>
#include <string_view>

#include "framework/DebugServiceTagConsts.h"
#include "framework/IDebugService.h"
#include "platform/BuildInfo.h"
#include "platform/EngineLog.h"

namespace framework {

class DebugService final : public IDebugService {
public:
    // The engine log must outlive the service.
    DebugService(const platform::BuildInfo& buildInfo, platform::EngineLog& engineLog);

    // Returned by mutable reference, so subscribers attach to the service's own event and the
    // reference must not be kept past its lifetime.
    [[nodiscard]] LogEvent& OnRawLog() override { return onRawLog_; }
    [[nodiscard]] LogEvent& OnLog() override { return onLog_; }

    void Log(std::string_view message) override;
    void Log(std::string_view message, const platform::Color& color) override;
    void Log(std::string_view tag, std::string_view message) override;
    void Log(std::string_view tag, std::string_view message, const platform::Color& color) override;

    // Empty, so Dispose leaves the events' subscribers attached.
    void Initialize() override {}
    void Dispose() override {}

    // True when running inside one of the engine's editors.
    [[nodiscard]] bool IsEditor() const { return isEditor_; }

private:
    [[nodiscard]] static std::string Tagged(std::string_view tag, std::string_view message);

    bool isDebugBuild_;
    bool isEditor_;
    platform::EngineLog& engineLog_;
    LogEvent onRawLog_;
    LogEvent onLog_;
};

}  // namespace framework
