#pragma once
#include "framework/ui/AbstractButton.h"

namespace platform {
class AppLifetime;
}

namespace framework {

class ILocalizationController;
class ISystemDialogService;

// Asks in a native dialog whether to leave the app; Yes (or dismissing the dialog) quits, No stays.
class CloseAppButton : public AbstractButton {
public:
    static constexpr const char* kTitleKey = "Common.Allert.Attention";
    static constexpr const char* kBodyKey = "Common.Allert.CloseApp.Body";
    static constexpr const char* kYesKey = "Common.Allert.CloseApp.Yes";
    static constexpr const char* kNoKey = "Common.Allert.CloseApp.No";

    void Inject(platform::Container& container) override;

    [[nodiscard]] bool IsShowed() const { return _isShowed; }

protected:
    void ButtonAction() override;

private:
    ILocalizationController* _localizationController = nullptr;
    ISystemDialogService* _systemDialogService = nullptr;
    platform::AppLifetime* _lifetime = nullptr;
    bool _isShowed = false;
};

}  // namespace framework
