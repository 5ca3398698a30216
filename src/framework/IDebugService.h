#pragma once
#include <string>
#include <string_view>

#include "platform/Color.h"
#include "platform/Event.h"
#include "platform/LifecycleHooks.h"

namespace framework {

// The developer log. Every line reaches OnRawLog; debug builds also write it to the engine log and raise
// OnLog. Listeners subscribe through the events (the returned token unsubscribes).
class IDebugService : public platform::IInitializable, public platform::IDisposable {
public:
    using LogEvent = platform::Event<const std::string&>;

    [[nodiscard]] virtual LogEvent& OnRawLog() = 0;
    [[nodiscard]] virtual LogEvent& OnLog() = 0;

    virtual void Log(std::string_view message) = 0;
    // In the editor the colour wraps the line in "<color=#RRGGBB>...</color>".
    virtual void Log(std::string_view message, const platform::Color& color) = 0;
    // The line reads "TAG: message", the tag upper-cased.
    virtual void Log(std::string_view tag, std::string_view message) = 0;
    virtual void Log(std::string_view tag, std::string_view message, const platform::Color& color) = 0;
};

}  // namespace framework
