/*
 * Gives both store buttons the same publisher address and logs a line before the base class
 * carries on with the opening. The debug service is optional: without it only the log line is
 * lost.
 */
#include "video/PublisherButtons.h"

#include "framework/IDebugService.h"
#include "framework/ServicesIds.h"
#include "platform/Color.h"
#include "platform/Container.h"

namespace video {

namespace {
// Without ids the address is an empty string.
std::string PublisherPage(const framework::ServicesIds* ids) { return ids ? ids->PublucherURL : std::string(); }
}  // namespace

void PublisherButton::Inject(platform::Container& container) {
    AbstractOpenUrlButton::Inject(container);
    _debugService = container.TryResolve<framework::IDebugService>();
}

std::string PublisherButton::TransitionUrl() const { return PublisherPage(Ids()); }

void PublisherButton::InternetSuccesses() {
    if (_debugService) _debugService->Log(kLogLine, platform::Color::Green());
    AbstractOpenUrlButton::InternetSuccesses();
}

void AnotherAppsButton::Inject(platform::Container& container) {
    AbstractOpenUrlButton::Inject(container);
    _debugService = container.TryResolve<framework::IDebugService>();
}

std::string AnotherAppsButton::TransitionUrl() const { return PublisherPage(Ids()); }

void AnotherAppsButton::Transition() {
    if (_debugService) _debugService->Log(kLogLine, platform::Color::Green());
    // Names the base version outright: this class's own InternetSuccesses calls Transition, so a
    // plain call would recurse without end.
    AbstractOpenUrlButton::InternetSuccesses();
}

}  // namespace video
