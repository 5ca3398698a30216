#pragma once
// Older entry points of the analytics layer that nothing uses any more: their operations do nothing.

#include <string_view>

#include "platform/Component.h"
#include "platform/Event.h"

namespace pymo::analytics {

struct AnalyticsController {
    static void LogEvent(std::string_view) {}
    static void LogEvent(std::string_view, std::string_view, std::string_view) {}
    static void Example() {}
};

// A click of its interface item, when it has one, reaches an operation that does nothing.
class AnalyticsButton final : public platform::Component {
protected:
    void OnEnable() override;
    void OnDisable() override { _click.Reset(); }

private:
    void Click() {}

    platform::Subscription _click;
};

}  // namespace pymo::analytics
