/*
 * Asks LevelChanger for whichever scene is active at the moment of the click, so the button stores
 * no level of its own.
 */
#include "framework/LevelChangerReloadSceneButton.h"

#include "framework/LevelChanger.h"
#include "platform/Container.h"

namespace framework {

void LevelChangerReloadSceneButton::Inject(platform::Container& container) {
    AbstractButton::Inject(container);
    _levelCanger = &container.Resolve<LevelChanger>();
}

void LevelChangerReloadSceneButton::ButtonAction() { _levelCanger->StartLoadLevel(_levelCanger->CurrentLevel(), _withLoadScreen); }

}  // namespace framework
