/*
 * Registers PopupFactory under its own type and its interfaces, built by a method that resolves
 * the FileManager it needs from the container.
 */
#include "framework/ui/CommonPopupInstaller.h"

#include "framework/FileManager.h"
#include "framework/ui/PopupFactory.h"
#include "platform/Container.h"

namespace framework {

void CommonPopupInstaller::InstallBindings(platform::Container& container) {
    container.BindInterfacesAndSelfTo<PopupFactory>().FromMethod(
        [](platform::Container& c) { return std::make_shared<PopupFactory>(c.Resolve<FileManager>()); });
}

}  // namespace framework
