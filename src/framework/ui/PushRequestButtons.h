#pragma once
// The buttons of the notification-permission popup: each closes the top popup; agreeing also tells the
// reminder controller.

#include "framework/ui/AbstractButton.h"

namespace platform {
class EngineLog;
}

namespace framework {

class PopupManager;
class PushController;

class AbstractPushRequestButton : public AbstractButton {
public:
    void Inject(platform::Container& container) override;

protected:
    void ButtonAction() override;

private:
    PopupManager* _popupManager = nullptr;
};

class SubmitPushRequestButton : public AbstractPushRequestButton {
public:
    void Inject(platform::Container& container) override;

protected:
    void Start() override;
    void ButtonAction() override;

private:
    PushController* _pushController = nullptr;
    platform::EngineLog* engineLog_ = nullptr;
};

class RefusalPushRequestButton : public AbstractPushRequestButton {};

}  // namespace framework
