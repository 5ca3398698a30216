#pragma once
// A button that opens a web or store page: the parental gate first, then the internet check of its kind;
// online it opens the page through the platform's opener (which refuses any address outside its
// allow-list), offline it shows the lost-internet dialog of that kind and opens nothing. A label, when set,
// shows the inverse of its colour while the button is tapped.

#include <optional>
#include <string>

#include "framework/LostInternetMessage.h"
#include "framework/ui/AbstractButton.h"
#include "framework/ui/GatedTransition.h"
#include "platform/Color.h"

namespace platform {
class TextLabel;
class UrlOpener;
}  // namespace platform

namespace framework {

class IDebugService;
class IInternetConnection;
struct ServicesIds;

class AbstractOpenUrlButton : public AbstractButton {
public:
    void Inject(platform::Container& container) override;

    // Scene data.
    LostInternetMessage _lostInternetMessage = LostInternetMessage::transition;
    void SetLabel(platform::TextLabel* label) { _tmp = label; }

protected:
    void Awake() override;
    void ButtonAction() override;
    void Released() override;

    [[nodiscard]] virtual std::string TransitionUrl() const = 0;
    virtual void InternetFailed() {}
    virtual void InternetSuccesses();

    [[nodiscard]] const ServicesIds* Ids() const { return ids_; }

private:
    IInternetConnection* _internetConnection = nullptr;
    platform::UrlOpener* opener_ = nullptr;
    IDebugService* debug_ = nullptr;
    const ServicesIds* ids_ = nullptr;
    GatedTransition gate_;
    platform::TextLabel* _tmp = nullptr;
    std::optional<platform::Color> startColor_;
};

// Opens the address set in the scene.
class OpenUrlButton : public AbstractOpenUrlButton {
public:
    std::string _url;

protected:
    [[nodiscard]] std::string TransitionUrl() const override { return _url; }
};

class PrivacyPolicyUrlButton : public AbstractOpenUrlButton {
protected:
    [[nodiscard]] std::string TransitionUrl() const override;
};

class TermsOfUseUrlButton : public AbstractOpenUrlButton {
protected:
    [[nodiscard]] std::string TransitionUrl() const override;
};

}  // namespace framework
