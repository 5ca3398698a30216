#pragma once
// Buttons that send the feedback mail to the support address, and the rate button.

#include "framework/LostInternetMessage.h"
#include "framework/ui/AbstractButton.h"
#include "framework/ui/GatedTransition.h"
#include "framework/ui/PopupId.h"

namespace platform {
class TextLabel;
}

namespace framework {

class FeedbackController;
class IInternetConnection;
class LevelChanger;
class PopupManager;
class RateController;

// The gate, then the internet check (the lost-internet dialog offline), then the mail with no text of the
// user's.
class BaseFeedbackButon : public AbstractButton {
public:
    void Inject(platform::Container& container) override;

protected:
    void ButtonAction() override;
    virtual void CheckInternet();
    void Send();

    IInternetConnection* _internetConnection = nullptr;

private:
    FeedbackController* _feedbackController = nullptr;
    GatedTransition gate_;
};

// Checks without the dialog; offline it shows its own popup.
class CustomPopupFeedbackButton : public BaseFeedbackButon {
public:
    void Inject(platform::Container& container) override;
    PopupId _customLostInternetPopupId = PopupId::PopupNoInternet;

protected:
    void CheckInternet() override;

private:
    PopupManager* _popupManager = nullptr;
};

// Sends the message typed in its label: the internet check, then the gate, then the mail, then the scene
// reloads.
class ButtonSend : public AbstractButton {
public:
    void Inject(platform::Container& container) override;
    void SetMessageLabel(platform::TextLabel* label) { _tmpMessage = label; }
    // Closes the top popup when one is open.
    void Close();

protected:
    void ButtonAction() override;

private:
    PopupManager* _popupManager = nullptr;
    IInternetConnection* _internetConnection = nullptr;
    FeedbackController* _feedbackController = nullptr;
    LevelChanger* _levelChanger = nullptr;
    GatedTransition gate_;
    platform::TextLabel* _tmpMessage = nullptr;
};

// Rates the app; the hooks run once the gate is passed and once online.
class RateButton : public AbstractButton {
public:
    void Inject(platform::Container& container) override;

protected:
    void ButtonAction() override;
    virtual void ParentalControlSuccess() {}
    virtual void InternetSuccess() {}

private:
    RateController* _rateController = nullptr;
};

}  // namespace framework
