/*
 * Writes each message through a replaceable sink, by default as one prefixed line on standard
 * error, and then raises it to the listeners.
 */
#include "platform/EngineLog.h"

#include <cstdio>

namespace platform {

EngineLog::Sink EngineLog::StandardErrorSink() {
    return [](LogLevel level, std::string_view text) {
        std::string line;
        switch (level) {
            case LogLevel::Info:
                line = "info: ";
                break;
            case LogLevel::Warning:
                line = "warning: ";
                break;
            case LogLevel::Error:
                line = "error: ";
                break;
        }
        line.append(text);
        line += '\n';
        // One write per line, so lines from different callers never interleave.
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fflush(stderr);
    };
}

EngineLog::EngineLog() : sink_(StandardErrorSink()) {}

EngineLog::EngineLog(Sink sink) : sink_(std::move(sink)) {}

void EngineLog::Write(LogLevel level, std::string_view text) {
    // Calling an empty std::function would throw, so an empty sink is skipped.
    if (sink_) sink_(level, text);
    // The string copy is made only when someone listens.
    if (OnMessage.HasListeners()) OnMessage.Raise(level, std::string(text));
}

}  // namespace platform
