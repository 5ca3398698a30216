/*
 * Hands objects that already exist in a scene to the container as ready instances. The installer
 * takes them at construction and only passes them on when InstallBindings runs. The controller
 * half is a static function, so code without an installer object can bind a pair of controllers in
 * the same way. The template constraints reject, at compile time, a controller that does not
 * derive from its abstract class.
 */
#pragma once
#include <type_traits>

#include "framework/AbstractSceneController.h"
#include "framework/AbstractSceneUiController.h"
#include "framework/SceneCameras.h"
#include "platform/Container.h"

namespace framework {

// Binds a scene's cameras, controller and interface controller from the scene's own objects. The two
// controllers are reachable under their base class and under their own class.
template <class TSceneController, class TSceneUiController>
    requires std::is_base_of_v<AbstractSceneController, TSceneController> &&
             std::is_base_of_v<AbstractSceneUiController, TSceneUiController>
class BaseSceneInstaller {
public:
    BaseSceneInstaller(SceneCameras& sceneCameras, TSceneController& sceneController, TSceneUiController& sceneUiController)
        : _sceneCameras(&sceneCameras), _sceneController(&sceneController), _sceneUiController(&sceneUiController) {}
    virtual ~BaseSceneInstaller() = default;

    virtual void InstallBindings(platform::Container& container) {
        container.BindInstance(*_sceneCameras);
        BindSceneControllers(container, *_sceneController, *_sceneUiController);
    }

    static void BindSceneControllers(platform::Container& container, TSceneController& sceneController,
                                     TSceneUiController& sceneUiController) {
        // A scene may use the abstract class itself as its type. The other branch would then list
        // the same type twice in one Bind, so this case binds it once.
        if constexpr (std::is_same_v<TSceneController, AbstractSceneController>)
            container.Bind<AbstractSceneController>().FromInstance(sceneController);
        else
            container.Bind<AbstractSceneController, TSceneController>().template To<TSceneController>().FromInstance(sceneController);
        if constexpr (std::is_same_v<TSceneUiController, AbstractSceneUiController>)
            container.Bind<AbstractSceneUiController>().FromInstance(sceneUiController);
        else
            container.Bind<AbstractSceneUiController, TSceneUiController>().template To<TSceneUiController>().FromInstance(
                sceneUiController);
    }

private:
    // Borrowed, not owned: the three objects must still be alive when InstallBindings dereferences
    // these pointers.
    SceneCameras* _sceneCameras;
    TSceneController* _sceneController;
    TSceneUiController* _sceneUiController;
};

}  // namespace framework
