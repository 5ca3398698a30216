#include "framework/InternetConnection.h"

#include <string>
#include <utility>
#include <vector>

#include "framework/ILocalizationController.h"
#include "framework/ISystemDialogService.h"
#include "platform/Container.h"
#include "platform/Network.h"

namespace framework {

void InternetConnection::Inject(platform::Container& container) {
    _localizationController = &container.Resolve<ILocalizationController>();
    _systemDialogService = &container.Resolve<ISystemDialogService>();
    _network = &container.Resolve<platform::Network>();
}

bool InternetConnection::IsInternetExists() const { return _network->IsReachable(); }

void InternetConnection::CheckConnection(Action onSuccess, Action onFail, LostInternetMessage kind) {
    if (IsInternetExists()) {
        if (onSuccess) onSuccess();
        return;
    }
    // The failure action runs first; the dialog does not wait for it and reports nothing back.
    if (onFail) onFail();
    ShowLostInternetMessage(kind, {});
}

void InternetConnection::ShowLostInternetMessage(LostInternetMessage kind, Action onClose) {
    std::string body;
    switch (kind) {
        case LostInternetMessage::transition:
            body = _localizationController->GetText("InternetLost.Transition");
            break;
        case LostInternetMessage::watchAds:
            body = _localizationController->GetText("InternetLost.Transition.WatchAds");
            break;
        default:  // `none`, or a number that names no kind: no dialog
            return;
    }
    std::string title = _localizationController->GetText("Common.Allert.Attention");
    std::vector<MobileSystemDialogButton> buttons;
    buttons.emplace_back(kOkLabel, onClose);
    Action onDismiss = DismissRunsOnClose() ? onClose : Action{};
    // A caller waiting for the close goes on when the dialog cannot show at all.
    if (!_systemDialogService->Show(MobileSystemDialog(std::move(title), std::move(body), std::move(buttons), std::move(onDismiss))) && onClose)
        onClose();
}

}  // namespace framework
