#include "framework/SystemDialogDemo.h"

#include "framework/IInternetConnection.h"
#include "framework/ISystemDialogService.h"
#include "platform/Container.h"
#include "platform/EngineLog.h"

namespace framework {

void SystemDialogDemo::Inject(platform::Container& container) {
    _systemDialogService = &container.Resolve<ISystemDialogService>();
    _internetConnection = container.TryResolve<IInternetConnection>();
    _engineLog = &container.Resolve<platform::EngineLog>();
}

void SystemDialogDemo::ShowDialog(int answers) {
    std::vector<MobileSystemDialogButton> buttons;
    for (int i = 1; i <= answers; ++i) {
        auto label = "Answer " + std::to_string(i);
        buttons.emplace_back(label, [this, label] { _engineLog->Info(label + " click"); });
    }
    _systemDialogService->Show(MobileSystemDialog("Dialog title", "Dialog body", std::move(buttons), [this] { _engineLog->Info("dissmis"); }));
}

void SystemDialogDemo::ShowLostInternet() {
    if (!_internetConnection) return;
    _internetConnection->CheckConnection([this] { _engineLog->Info("online: the transition runs"); },
                                         [this] { _engineLog->Info("offline: the transition is cancelled"); },
                                         LostInternetMessage::transition);
}

void SystemDialogDemoButton::Inject(platform::Container& container) {
    AbstractButton::Inject(container);
    demo_ = container.TryResolve<SystemDialogDemo>();
}

void SystemDialogDemoButton::ButtonAction() {
    if (!demo_) return;
    if (answers_ > 0)
        demo_->ShowDialog(answers_);
    else
        demo_->ShowLostInternet();
}

}  // namespace framework
