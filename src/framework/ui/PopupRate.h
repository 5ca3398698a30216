#pragma once
// The rate popup: a row of smiles on the rating page and, behind it, the feedback page with a text field
// for the child's (or parent's) own words. A high smile (power above 3) sends the user to rate the app in
// the store, past the parental gate once; a lower one turns to the feedback page. Either marks the prompt
// as answered ("RateRequest.Requested"), so it is not offered again. The feedback mail passes the gate too.

#include <string_view>
#include <vector>

#include "framework/ui/AbstractButton.h"
#include "framework/ui/GatedTransition.h"
#include "framework/ui/PopupScreenWindow.h"
#include "platform/Handle.h"
#include "platform/Tween.h"

namespace platform {
class Collider;
class GameObject;
class IPreferenceStore;
}  // namespace platform

namespace framework {

class FeedbackController;
class IInternetConnection;
class ILocalizationController;
class ISystemDialogService;
class RateController;
class TextLabelInput;

class PopupRate : public PopupScreenWindow {
public:
    static constexpr std::string_view kRateRequestedPrefs = "RateRequest.Requested";
    static constexpr float kPageTurnSeconds = 0.3f;
    static constexpr int kHighestLowPower = 3;

    void Inject(platform::Container& container) override;

    // Template data.
    void AddPage1Object(platform::GameObject& object);
    void AddPage2Object(platform::GameObject& object);
    void SetFeedbackText(TextLabelInput* field);

    // A smile's click.
    void Rate(int power);
    // Asks whether to close without rating; "Yes" closes.
    void CloseButtonClick();
    // Online: the feedback mail with the field's text (past the gate), then the popup closes. Offline: the
    // no-internet popup over this one.
    void SendFeedbackButtonClick();

    [[nodiscard]] bool OnFeedbackPage() const { return onFeedbackPage_; }

protected:
    void OnShow(Callback callback) override;
    void StopAnimations() override;

private:
    void MarkRequested();
    void ShowNoInternet();
    void ClosePopup();

    ILocalizationController* _localizationController = nullptr;
    RateController* _rateController = nullptr;
    FeedbackController* _feedbackController = nullptr;
    IInternetConnection* _internetConnection = nullptr;
    ISystemDialogService* _systemDialogService = nullptr;
    platform::IPreferenceStore* preferences_ = nullptr;
    GatedTransition gate_;
    std::vector<platform::Handle<platform::GameObject>> _page1;
    std::vector<platform::Handle<platform::GameObject>> _page2;
    platform::Handle<TextLabelInput> _feedbackText;
    std::vector<platform::Tween> pageTweens_;
    bool opened_ = false;
    bool onFeedbackPage_ = false;
};

// One smile: its click rates with its power.
class PopupRateSmile : public AbstractButton {
public:
    void SetPopup(PopupRate* popup, int power);
    [[nodiscard]] int Power() const { return _power; }

protected:
    void ButtonAction() override;

private:
    platform::Handle<PopupRate> _popupController;
    int _power = 0;
};

// The popup's own buttons: close (asks first) and send feedback.
class PopupRateButton : public AbstractButton {
public:
    enum class Kind { Close, SendFeedback };
    void SetPopup(PopupRate* popup, Kind kind);

protected:
    void ButtonAction() override;

private:
    platform::Handle<PopupRate> popup_;
    Kind kind_ = Kind::Close;
};

// Shows each frame whether the device is online: the online or the offline background, and a hit area that
// only takes taps while online.
class PopupRateInternetWatcher : public platform::Component {
public:
    void Inject(platform::Container& container) override;
    void SetParts(platform::GameObject* bgActive, platform::GameObject* bgInActive, platform::Collider* collider);

protected:
    void Update() override;

private:
    IInternetConnection* _internetConnection = nullptr;
    platform::Handle<platform::GameObject> _bgActive;
    platform::Handle<platform::GameObject> _bgInActive;
    platform::Handle<platform::Collider> _collider;
};

}  // namespace framework
