/*
 * Opens the address a subclass supplies once a click has passed the gate and then, if a connection
 * service exists, its internet check. TransitionUrl is asked only after both, so the address is
 * the one valid at opening time.
 */
#include "framework/ui/AbstractOpenUrlButton.h"

#include "framework/IDebugService.h"
#include "framework/IInternetConnection.h"
#include "framework/ServicesIds.h"
#include "platform/Container.h"
#include "platform/TextLabel.h"
#include "platform/UrlOpener.h"

namespace framework {

void AbstractOpenUrlButton::Inject(platform::Container& container) {
    AbstractButton::Inject(container);
    _internetConnection = container.TryResolve<IInternetConnection>();
    opener_ = container.TryResolve<platform::UrlOpener>();
    debug_ = container.TryResolve<IDebugService>();
    ids_ = container.TryResolve<ServicesIds>();
    gate_.Inject(container);
}

void AbstractOpenUrlButton::Awake() {
    AbstractButton::Awake();
    if (_tmp) startColor_ = _tmp->GetColor();
}

void AbstractOpenUrlButton::ButtonAction() {
    // Mirrors each channel, so 0.2, 0.5, 1 becomes 0.8, 0.5, 0, with alpha set to 1. Working from
    // the saved colour keeps a second click from flipping it back.
    if (_tmp && startColor_) _tmp->SetColor({1 - startColor_->r, 1 - startColor_->g, 1 - startColor_->b, 1});
    // The callbacks may run after the button is gone, so each tests the handle before it touches a
    // member.
    gate_.Pass([this, handle = MakeHandle(*this)] {
        if (!handle) return;
        // With no service to ask, the click counts as connected.
        if (!_internetConnection) {
            InternetSuccesses();
            return;
        }
        _internetConnection->CheckConnection([this, handle] { if (handle) InternetSuccesses(); },
                                             [this, handle] { if (handle) InternetFailed(); }, _lostInternetMessage);
    });
}

void AbstractOpenUrlButton::Released() {
    if (_tmp && startColor_) _tmp->SetColor(*startColor_);
}

void AbstractOpenUrlButton::InternetSuccesses() {
    const std::string url = TransitionUrl();
    if (debug_) debug_->Log("OpenURL: " + platform::UrlOpener::Printable(url));
    if (opener_) (void)opener_->Open(url);
}

std::string PrivacyPolicyUrlButton::TransitionUrl() const { return Ids() ? Ids()->PrivacyPolicyUrl : std::string(); }
std::string TermsOfUseUrlButton::TransitionUrl() const { return Ids() ? Ids()->TermOfUseUrl : std::string(); }

}  // namespace framework
