/*
 * Passes button presses on to the first-launch windows: one button ends its window, the other
 * hands over the answer fixed when it was built, so yes and no take two buttons. A null window is
 * accepted and leaves the handle empty, which makes the press do nothing here.
 */
#include "framework/ui/logo/LogoButtons.h"

#include "framework/ui/logo/AbstractLogoWindow.h"
#include "framework/ui/logo/WindowAskForConsent.h"

namespace framework::Logo::DefaultScreens {

ButtonAccept::ButtonAccept(AbstractLogoWindow* window) {
    if (window) _logoWindow = platform::Component::MakeHandle(*window);
}

void ButtonAccept::ButtonAction() {
    if (auto* window = _logoWindow.Get()) window->End();
}

ButtonConsentResult::ButtonConsentResult(WindowAskForConsent* window, bool result) : _result(result) {
    if (window) _windowAskForConsent = platform::Component::MakeHandle(*window);
}

void ButtonConsentResult::ButtonAction() {
    if (auto* window = _windowAskForConsent.Get()) window->ConsentGetResult(_result);
}

}  // namespace framework::Logo::DefaultScreens
