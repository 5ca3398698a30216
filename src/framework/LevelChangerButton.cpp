/*
 * Turns a click into a scene change by handing the stored level and load-screen flag to the shared
 * LevelChanger.
 */
#include "framework/LevelChangerButton.h"

#include "framework/LevelChanger.h"
#include "platform/Container.h"

namespace framework {

void LevelChangerButton::Inject(platform::Container& container) {
    AbstractButton::Inject(container);
    _levelCanger = &container.Resolve<LevelChanger>();
}

void LevelChangerButton::LoadLevel() { _levelCanger->StartLoadLevel(_levelId, _withLoadScreen); }

}  // namespace framework
