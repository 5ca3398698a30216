/*
 * Keeps one of the menu's windows in view. SetWindows fills the list, Awake opens the start window
 * and places the others out, and OpenWindow swaps the window in view for another. The list holds
 * handles rather than pointers, so each pass fetches the window again and skips a null one.
 */
#include "video/WindowController.h"

#include "platform/Container.h"
#include "platform/GameObject.h"
#include "video/MainMenuConfig.h"
#include "video/PageController.h"
#include "video/Window.h"

namespace video {

void WindowController::Inject(platform::Container& container) { _mmConfig = &container.Resolve<MainMenuConfig>(); }

void WindowController::SetWindows(std::vector<Window*> windows) {
    _windows.clear();
    for (auto* window : windows)
        if (window) _windows.push_back(MakeHandle(*window));
}

Window* WindowController::Find(WindowId type) const {
    for (const auto& handle : _windows)
        if (auto* window = handle.Get(); window && window->Type == type) return window;
    return nullptr;
}

void WindowController::Awake() {
    const WindowId start = _mmConfig ? _mmConfig->StartWindowId : WindowId::Video;
    // A start window the menu does not hold would leave the screen empty: the video window stands in.
    Window* opened = Find(start);
    if (!opened) opened = Find(WindowId::Video);
    // With neither the start window nor a video window in the list, its first entry is opened.
    if (!opened && !_windows.empty()) opened = _windows.front().Get();
    for (const auto& handle : _windows) {
        auto* window = handle.Get();
        if (!window) continue;
        if (window == opened)
            window->Open(0);
        else
            window->PlaceOut();
        // Activated after Open or PlaceOut, so no window is switched on before it has its
        // position.
        window->GetGameObject().SetActive(true);
    }
    _openedWindow = opened ? MakeHandle(*opened) : platform::Handle<Window>();
    if (_mmConfig) _mmConfig->StartWindowId = WindowId::Video;
}

void WindowController::OpenWindow(WindowId type) {
    // This comes before the early returns, so a request for the window already in view still
    // resets the tabs.
    if (_pageController) _pageController->Select(0);
    Window* current = _openedWindow.Get();
    if (current && current->Type == type) return;
    Window* next = Find(type);
    if (!next) return;
    if (current) current->Close(kSlideTime);
    next->Open(kSlideTime);
    _lastOpenedWindow = _openedWindow;
    _openedWindow = MakeHandle(*next);
}

}  // namespace video
