#pragma once
// The analytics event groups that the cross-promotion logs its shows and clicks through. Only what the
// cross-promotion calls is declared here; the groups build and send their events.

#include <array>
#include <optional>
#include <string>

#include "pymo/PymoEnums.h"

namespace pymo {

// "FE": featured units and icons.
class FeaturedEventsGroup {
public:
    virtual ~FeaturedEventsGroup() = default;
    virtual void ShowFeatured(const std::string& /*bundleId*/, AdType /*adType*/) {}
    virtual void ClickFeatured(const std::string& /*bundleId*/, AdType /*adType*/) {}
    // `settings`: cooldown, show limit, click limit.
    virtual void ShowIcon(const std::string& /*bundleId*/, const std::string& /*iconType*/, std::optional<std::array<int, 3>> /*settings*/) {}
    virtual void ClickIcon(const std::string& /*bundleId*/, const std::string& /*iconType*/, std::optional<std::array<int, 3>> /*settings*/) {}
};

// "BF": back-fill units.
class BackfillEventsGroup {
public:
    virtual ~BackfillEventsGroup() = default;
    virtual void ShowBackfill(const std::string& /*bundleId*/, AdType /*adType*/) {}
    virtual void ClickBackfill(const std::string& /*bundleId*/, AdType /*adType*/) {}
};

class AnalyticsAdvanceEventsSender {
public:
    virtual ~AnalyticsAdvanceEventsSender() = default;
    [[nodiscard]] virtual pymo::FeaturedEventsGroup* FeaturedEventsGroup() const { return nullptr; }
    [[nodiscard]] virtual pymo::BackfillEventsGroup* BackfillEventsGroup() const { return nullptr; }
};

}  // namespace pymo
