/*
 * Looks up the level changer and the popup manager at injection and keeps unowned pointers for
 * derived scene controllers.
 */
#include "framework/AbstractSceneController.h"

#include "framework/LevelChanger.h"
#include "framework/ui/PopupManager.h"
#include "platform/Container.h"

namespace framework {

void AbstractSceneController::Inject(platform::Container& container) {
    _levelChanger = &container.Resolve<LevelChanger>();
    _popupManager = &container.Resolve<PopupManager>();
}

}  // namespace framework
