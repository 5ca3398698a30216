#pragma once
// Shows the logo scene's first-launch windows one after another, in the order of its list, each only
// while it is needed, and raises OnEnd when none is left. A caller subscribes to OnEnd before it calls
// ShowNextWindow: with nothing to show, OnEnd comes before the call returns.

#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"

namespace framework {

class AbstractLogoWindow;
class IDebugService;

class LogoController : public platform::Component {
public:
    void Inject(platform::Container& container) override;

    // Scene data: the windows in the order they are offered.
    void SetWindows(const std::vector<AbstractLogoWindow*>& windows);

    platform::Event<> OnEnd;

    void StartLogoCycle() { ShowNextWindow(); }
    // Shows the first window of the list that is needed and not yet shown, or raises OnEnd.
    void ShowNextWindow();
    void CompleteLogo() { OnEnd.Raise(); }

    [[nodiscard]] AbstractLogoWindow* CurrentWindow() const { return _currentWindow.Get(); }

private:
    void CompleteWindow();

    IDebugService* _debug = nullptr;
    std::vector<platform::Handle<AbstractLogoWindow>> _logoWindows;
    platform::Handle<AbstractLogoWindow> _currentWindow;
    platform::Subscription _currentWindowEnd;
};

}  // namespace framework
