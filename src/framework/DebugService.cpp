/*
 * Sends developer messages to listeners and, in debug builds, to the engine log. Every overload
 * ends in the single-argument Log, which alone decides where a line goes; the others only add a
 * tag or a colour first.
 */
#include "framework/DebugService.h"

#include "framework/StringExtensions.h"

namespace framework {

DebugService::DebugService(const platform::BuildInfo& buildInfo, platform::EngineLog& engineLog)
    : isDebugBuild_(buildInfo.isDebugBuild), isEditor_(buildInfo.IsEditor()), engineLog_(engineLog) {}

void DebugService::Log(std::string_view message) {
    const std::string line(message);
    // Raised before the build check, so raw listeners receive lines in release builds too.
    onRawLog_.Raise(line);
    // Release builds keep the engine log free of developer lines.
    if (!isDebugBuild_) return;
    engineLog_.Info(line);
    onLog_.Raise(line);
}

void DebugService::Log(std::string_view message, const platform::Color& color) {
    // The colour is applied only in the editor; elsewhere the text goes out unchanged.
    if (isEditor_)
        Log(StringExtensions::Color(message, color));
    else
        Log(message);
}

void DebugService::Log(std::string_view tag, std::string_view message) { Log(std::string_view(Tagged(tag, message))); }

void DebugService::Log(std::string_view tag, std::string_view message, const platform::Color& color) {
    Log(std::string_view(Tagged(tag, message)), color);
}

// Tag "net" with message "ok" gives "NET: ok"; the 2 reserved is for the colon and space.
std::string DebugService::Tagged(std::string_view tag, std::string_view message) {
    std::string line;
    line.reserve(tag.size() + 2 + message.size());
    // Tags are ASCII names; other bytes (UTF-8 sequences) pass unchanged.
    for (char c : tag) line += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    line += ": ";
    line += message;
    return line;
}

}  // namespace framework
