/*
 * Launches the menu's steps on Awake, with a log line before they start and another when the list
 * completes.
 */
#include "framework/MenuEntryOperations.h"

#include "framework/IDebugService.h"
#include "platform/Container.h"

namespace framework {

// Must run before Awake, which logs through this pointer unchecked.
void MenuEntryOperations::Inject(platform::Container& container) { _debug = &container.Resolve<IDebugService>(); }

void MenuEntryOperations::Awake() {
    _debug->Log("MenuEntryOperations: Start", platform::Color::Green());
    LaunchNext();
}

void MenuEntryOperations::OnListCompleted() { _debug->Log("MenuEntryOperations: Complited", platform::Color::Green()); }

}  // namespace framework
