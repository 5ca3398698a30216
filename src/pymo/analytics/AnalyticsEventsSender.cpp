/*
 * Passes events on to the analytics service and creates the event groups. The calls have a fixed
 * order: Inject stores the service and the container as plain pointers, and both LogEvent and
 * Initialize use them unchecked, so it must run first.
 */
#include "pymo/analytics/AnalyticsEventsSender.h"

#include "platform/Container.h"
#include "pymo/analytics/AdvanceEventsData.h"
#include "pymo/analytics/EventsGroups.h"

namespace pymo::analytics {

void AbstractAnalyticsEventsSender::Inject(platform::Container& container) {
    _analyticsService = &container.Resolve<framework::IAnalyticsService>();
}

void AbstractAnalyticsEventsSender::LogEvent(std::string_view groupTitle, const framework::AnalyticsParameters& parameters) {
    _analyticsService->LogEvent(groupTitle, parameters);
}

AnalyticsAdvanceEventsSender::AnalyticsAdvanceEventsSender() = default;
AnalyticsAdvanceEventsSender::~AnalyticsAdvanceEventsSender() = default;

void AnalyticsAdvanceEventsSender::Inject(platform::Container& container) {
    // The base part fetches the service; an override that skips it leaves LogEvent with a null
    // pointer.
    AbstractAnalyticsEventsSender::Inject(container);
    _container = &container;
    _advanceEventsData = &container.Resolve<AdvanceEventsData>();
}

void AnalyticsAdvanceEventsSender::Initialize() {
    _screenEventsGroup = _container->Instantiate<GdEventsGroup>();
    _featuredEventsGroup = _container->Instantiate<pymo::analytics::FeaturedEventsGroup>();
    _backfillEventsGroup = _container->Instantiate<pymo::analytics::BackfillEventsGroup>();
    _asoEventsGroup = _container->Instantiate<pymo::analytics::AsoEventsGroup>();
}

// The group is null until Initialize has run, which gives an empty id instead of a crash.
std::string AnalyticsAdvanceEventsSender::CurrentScreenId() const { return _screenEventsGroup ? _screenEventsGroup->CurrentScreenId() : std::string(); }

}  // namespace pymo::analytics
