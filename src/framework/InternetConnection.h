#pragma once
#include "framework/IInternetConnection.h"
#include "framework/MobileSystemDialog.h"

namespace platform {
class Container;
class Network;
}  // namespace platform

namespace framework {

class ILocalizationController;
class ISystemDialogService;

// The internet check over the device's reachability flag (platform::Network), with the native
// lost-internet dialog. Needs ILocalizationController, ISystemDialogService and platform::Network.
class InternetConnection : public IInternetConnection {
public:
    // The one fixed label of the lost-internet dialog.
    static constexpr const char* kOkLabel = "OK";

    virtual void Inject(platform::Container& container);

    [[nodiscard]] bool IsInternetExists() const override;
    void CheckConnection(Action onSuccess, Action onFail, LostInternetMessage kind) override;
    void ShowLostInternetMessage(LostInternetMessage kind, Action onClose) override;

protected:
    // Whether dismissing the dialog runs onClose as "OK" does.
    [[nodiscard]] virtual bool DismissRunsOnClose() const { return true; }
    [[nodiscard]] const platform::Network& GetNetwork() const { return *_network; }

private:
    ILocalizationController* _localizationController = nullptr;
    ISystemDialogService* _systemDialogService = nullptr;
    const platform::Network* _network = nullptr;
};

}  // namespace framework
