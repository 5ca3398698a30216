/*
 * Starts the first-launch windows on awake and loads the configured scene when their controller
 * reports the end. Injection has to come first, since the end callback uses the level changer
 * unchecked. Without a controller neither step happens.
 */
#include "framework/ui/logo/LogoCompleteLoader.h"

#include "framework/LevelChanger.h"
#include "framework/ui/logo/LogoController.h"
#include "platform/Container.h"

namespace framework {

LogoCompleteLoader::LogoCompleteLoader(LogoController* controller, LevelId levelId, bool withScreenLogo)
    : _levelId(levelId), _withScreenLogo(withScreenLogo) {
    if (controller) _logoController = platform::Component::MakeHandle(*controller);
}

void LogoCompleteLoader::Inject(platform::Container& container) { _levelChanger = &container.Resolve<LevelChanger>(); }

void LogoCompleteLoader::Awake() {
    auto* controller = _logoController.Get();
    if (!controller) return;
    _end = controller->OnEnd.Subscribe([this] {
        // Dropped before loading, so a further end event cannot start a second load.
        _end.Reset();
        _levelChanger->StartLoadLevel(_levelId, _withScreenLogo);
    });
    // Called after subscribing, because an end raised during this call would otherwise be missed.
    controller->ShowNextWindow();
}

}  // namespace framework
