#pragma once
// The analytics layer's way to the back-end, and the sender that holds the event groups. The groups are
// made through the container when the sender starts, so that they get their collaborators injected.

#include <memory>
#include <string>
#include <string_view>

#include "framework/IAnalyticsService.h"
#include "platform/LifecycleHooks.h"

namespace platform {
class Container;
}

namespace pymo::analytics {

class AsoEventsGroup;
class BackfillEventsGroup;
class FeaturedEventsGroup;
class GdEventsGroup;
struct AdvanceEventsData;

class AbstractAnalyticsEventsSender : public platform::IInitializable, public platform::IDisposable {
public:
    virtual void Inject(platform::Container& container);
    void Initialize() override {}
    void Dispose() override {}

    // The group's title is the event's name.
    void LogEvent(std::string_view groupTitle, const framework::AnalyticsParameters& parameters);

private:
    framework::IAnalyticsService* _analyticsService = nullptr;
};

class AnalyticsAdvanceEventsSender : public AbstractAnalyticsEventsSender {
public:
    AnalyticsAdvanceEventsSender();
    ~AnalyticsAdvanceEventsSender() override;

    void Inject(platform::Container& container) override;
    // Makes the screen, featured, back-fill and notification-and-rate groups, in that order.
    void Initialize() override;

    [[nodiscard]] GdEventsGroup* ScreenEventsGroup() const { return _screenEventsGroup.get(); }
    void ScreenEventsGroup(std::shared_ptr<GdEventsGroup> group) { _screenEventsGroup = std::move(group); }
    [[nodiscard]] pymo::analytics::FeaturedEventsGroup* FeaturedEventsGroup() const { return _featuredEventsGroup.get(); }
    void FeaturedEventsGroup(std::shared_ptr<pymo::analytics::FeaturedEventsGroup> group) { _featuredEventsGroup = std::move(group); }
    [[nodiscard]] pymo::analytics::BackfillEventsGroup* BackfillEventsGroup() const { return _backfillEventsGroup.get(); }
    void BackfillEventsGroup(std::shared_ptr<pymo::analytics::BackfillEventsGroup> group) { _backfillEventsGroup = std::move(group); }
    [[nodiscard]] pymo::analytics::AsoEventsGroup* AsoEventsGroup() const { return _asoEventsGroup.get(); }
    void AsoEventsGroup(std::shared_ptr<pymo::analytics::AsoEventsGroup> group) { _asoEventsGroup = std::move(group); }

    [[nodiscard]] std::string CurrentGameCycleId() const { return "0"; }
    // "" before the first screen.
    [[nodiscard]] std::string CurrentScreenId() const;

private:
    platform::Container* _container = nullptr;
    AdvanceEventsData* _advanceEventsData = nullptr;
    std::shared_ptr<GdEventsGroup> _screenEventsGroup;
    std::shared_ptr<pymo::analytics::FeaturedEventsGroup> _featuredEventsGroup;
    std::shared_ptr<pymo::analytics::BackfillEventsGroup> _backfillEventsGroup;
    std::shared_ptr<pymo::analytics::AsoEventsGroup> _asoEventsGroup;
};

}  // namespace pymo::analytics
