#pragma once
// The ads-consent question: offered while the consent store has no answer (never, with the stub this
// configuration binds). An answer shows the page that goes with it and is stored; the window ends
// through its accept button.

#include <vector>

#include "framework/ui/logo/AbstractLogoWindow.h"
#include "platform/Handle.h"

namespace platform {
class GameObject;
}

namespace framework {

class IAskForConsent;

class WindowAskForConsent : public AbstractLogoWindow {
public:
    void Inject(platform::Container& container) override;
    // Scene data.
    void SetPages(platform::GameObject* window, const std::vector<platform::GameObject*>& startPage,
                  const std::vector<platform::GameObject*>& agreePage, const std::vector<platform::GameObject*>& disagreePage);

    [[nodiscard]] bool NeedToShow() const override;
    void Show() override;
    void Hide() override;

    void ConsentGetResult(bool result);

protected:
    void Awake() override;

private:
    IAskForConsent* _consent = nullptr;
    platform::Handle<platform::GameObject> _window;
    std::vector<platform::Handle<platform::GameObject>> _startPageObjs;
    std::vector<platform::Handle<platform::GameObject>> _agreePageObjs;
    std::vector<platform::Handle<platform::GameObject>> _disagreePageObjs;
};

}  // namespace framework
