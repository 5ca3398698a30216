/*
 * Starts the scene's steps, then polls on a timer for their end before asking for the main menu.
 */
#include "framework/LogoInitialization.h"

#include "framework/IDebugService.h"
#include "framework/LevelChanger.h"
#include "platform/Container.h"

namespace framework {

void LogoInitialization::Inject(platform::Container& container) {
    _levelChanger = &container.Resolve<LevelChanger>();
    _debug = &container.Resolve<IDebugService>();
}

void LogoInitialization::Awake() {
    LaunchNext();
    Steps().After(kFirstCheckSeconds, [this] { ChangeLevel(); }, "ChangeLevel");
}

void LogoInitialization::ChangeLevel() {
    if (_canChangeLevel) {
        _levelChanger->StartLoadLevel(LevelId::MainMenu, false);
        return;
    }
    // Each check books just one more, so polling stops at the first that finds the flag set.
    Steps().After(kRecheckSeconds, [this] { ChangeLevel(); }, "ChangeLevel");
}

}  // namespace framework
