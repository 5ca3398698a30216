#pragma once
// A developer page that shows native dialogs with one, two or three answers, and the lost-internet notice.

#include "framework/ui/AbstractButton.h"

namespace platform {
class EngineLog;
}

namespace framework {

class IInternetConnection;
class ISystemDialogService;

class SystemDialogDemo : public platform::Component {
public:
    void Inject(platform::Container& container) override;
    // A dialog titled "Dialog title" with `answers` buttons; each button and a dismissal write to the engine log.
    void ShowDialog(int answers);
    // The lost-internet notice of a transition (shown only while offline).
    void ShowLostInternet();

private:
    ISystemDialogService* _systemDialogService = nullptr;
    IInternetConnection* _internetConnection = nullptr;
    platform::EngineLog* _engineLog = nullptr;
};

// One of the demo page's buttons: `answers` 1 to 3 shows a dialog, 0 the lost-internet notice.
class SystemDialogDemoButton : public AbstractButton {
public:
    explicit SystemDialogDemoButton(int answers = 1) : answers_(answers) {}
    void Inject(platform::Container& container) override;

protected:
    void ButtonAction() override;

private:
    int answers_;
    SystemDialogDemo* demo_ = nullptr;
};

}  // namespace framework
