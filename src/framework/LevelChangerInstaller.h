#pragma once
#include <optional>
#include <string>

#include "framework/LevelChanger.h"
#include "platform/Container.h"

namespace framework {

// The scene switcher; with a load-screen template, also the load screen T made from a copy of it at start.
// The composition root binds the switcher itself, so the shipped app has no load screen.
template <class T>
class LevelChangerInstaller {
public:
    static void Install(platform::Container& container, const std::optional<std::string>& loadScreenTemplate) {
        container.Bind<LevelChanger>().AsSingle();
        if (loadScreenTemplate) container.Bind<T>().FromComponentInNewPrefab(*loadScreenTemplate).NonLazy();
    }
};

}  // namespace framework
