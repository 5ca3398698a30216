#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/EnumNames.h"
#include "platform/Event.h"

namespace platform {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

template <>
struct EnumTraits<LogLevel> {
    static constexpr EnumMember<LogLevel> members[] = {
        {LogLevel::Info, "Info"}, {LogLevel::Warning, "Warning"}, {LogLevel::Error, "Error"}};
};

// The engine's own log. Every line goes to the sink (standard error unless another is given) and is then
// raised on OnMessage, so tests and in-app consoles can follow it without touching the sink.
class EngineLog {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    // Writes "info: text" (and "warning: ", "error: ") as one line to standard error.
    [[nodiscard]] static Sink StandardErrorSink();

    EngineLog();
    // An empty sink discards the lines (OnMessage still sees them).
    explicit EngineLog(Sink sink);

    void Write(LogLevel level, std::string_view text);
    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }

    void SetSink(Sink sink) { sink_ = std::move(sink); }

    Event<LogLevel, const std::string&> OnMessage;

private:
    Sink sink_;
};

}  // namespace platform
