#include "framework/CloseAppButton.h"

#include "framework/ILocalizationController.h"
#include "framework/ISystemDialogService.h"
#include "platform/AppSettings.h"
#include "platform/Container.h"

namespace framework {

void CloseAppButton::Inject(platform::Container& container) {
    AbstractButton::Inject(container);
    _localizationController = &container.Resolve<ILocalizationController>();
    _systemDialogService = &container.Resolve<ISystemDialogService>();
    _lifetime = &container.Resolve<platform::AppLifetime>();
}

void CloseAppButton::ButtonAction() {
    if (_isShowed) return;
    _isShowed = true;
    auto* lifetime = _lifetime;
    // The dialog may outlive the button (a scene change), so its actions hold a handle, not `this`.
    auto self = MakeHandle(*this);
    auto quit = [lifetime] { lifetime->Quit(); };
    std::vector<MobileSystemDialogButton> buttons{
        MobileSystemDialogButton(_localizationController->GetText(kYesKey), quit),
        MobileSystemDialogButton(_localizationController->GetText(kNoKey), [self] {
            if (auto* button = self.Get()) button->_isShowed = false;
        })};
    // A question that could not be asked must not lock the button (and the back key) for good.
    if (!_systemDialogService->Show(MobileSystemDialog(_localizationController->GetText(kTitleKey),
                                                       _localizationController->GetText(kBodyKey), std::move(buttons), quit)))
        _isShowed = false;
}

}  // namespace framework
