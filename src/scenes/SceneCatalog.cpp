/*
 * Gathers all registration behind one call: the shared service and popup templates go first, then
 * the scenes, developer pages included.
 */
#include "scenes/SceneCatalog.h"

#include "scenes/PopupTemplates.h"
#include "scenes/ServiceTemplates.h"

namespace scenes {

void RegisterAll(platform::World& world) {
    RegisterServiceTemplates(world);
    RegisterPopupTemplates(world);
    RegisterLogoScene(world);
    RegisterMainMenuScene(world);
    RegisterVideoPlayerScene(world);
    RegisterSystemDialogDemoScene(world);
    RegisterUiTestScene(world);
}

}  // namespace scenes
