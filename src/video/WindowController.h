#pragma once
// The menu's windows, one in view at a time: a switch slides the window in view down and the new one up,
// both over 0.25 s. The menu opens on MainMenuConfig's start window, which holds for one entry only.

#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "video/WindowId.h"

namespace video {

class MainMenuConfig;
class PageController;
class Window;

class WindowController : public platform::Component {
public:
    static constexpr float kSlideTime = 0.25f;

    void Inject(platform::Container& container) override;

    // Scene data: the windows, and the page tabs that every switch takes back to their first page.
    void SetWindows(std::vector<Window*> windows);
    void SetPageController(PageController* pages) { _pageController = pages; }

    // Switches to the first window of that type; a type no window has keeps the window in view.
    void OpenWindow(WindowId type);
    [[nodiscard]] Window* OpenedWindow() const { return _openedWindow.Get(); }
    [[nodiscard]] Window* LastOpenedWindow() const { return _lastOpenedWindow.Get(); }

protected:
    void Awake() override;

private:
    [[nodiscard]] Window* Find(WindowId type) const;

    MainMenuConfig* _mmConfig = nullptr;
    std::vector<platform::Handle<Window>> _windows;
    PageController* _pageController = nullptr;
    platform::Handle<Window> _openedWindow;
    platform::Handle<Window> _lastOpenedWindow;
};

}  // namespace video
