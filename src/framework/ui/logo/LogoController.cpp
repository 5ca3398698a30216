#include "framework/ui/logo/LogoController.h"

#include "framework/IDebugService.h"
#include "framework/ui/logo/AbstractLogoWindow.h"
#include "platform/Container.h"
#include "platform/HandleList.h"

namespace framework {

void LogoController::Inject(platform::Container& container) { _debug = container.TryResolve<IDebugService>(); }

void LogoController::SetWindows(const std::vector<AbstractLogoWindow*>& windows) { _logoWindows = platform::HandlesOf(windows); }

void LogoController::ShowNextWindow() {
    // The scan starts at the head of the list every time: a window that was not needed may be needed now.
    for (const auto& handle : _logoWindows) {
        auto* window = handle.Get();
        if (!window || window->WasShowed() || !window->NeedToShow()) continue;
        _currentWindow = handle;
        _currentWindowEnd = window->OnEnd.Subscribe([this] { CompleteWindow(); });
        window->Show();
        return;
    }
    _currentWindow = {};
    OnEnd.Raise();
}

void LogoController::CompleteWindow() {
    _currentWindowEnd.Reset();
    ShowNextWindow();
}

}  // namespace framework
