/*
 * Switches one window object between a question page and two answer pages, each a list of objects.
 * Awake sets the pages up while the window is hidden, so Show has only to activate the window.
 */
#include "framework/ui/logo/WindowAskForConsent.h"

#include "framework/IAskForConsent.h"
#include "platform/Container.h"
#include "platform/GameObject.h"
#include "platform/HandleList.h"

namespace framework {

void WindowAskForConsent::Inject(platform::Container& container) {
    AbstractLogoWindow::Inject(container);
    _consent = container.TryResolve<IAskForConsent>();
}

void WindowAskForConsent::SetPages(platform::GameObject* window, const std::vector<platform::GameObject*>& startPage,
                                   const std::vector<platform::GameObject*>& agreePage, const std::vector<platform::GameObject*>& disagreePage) {
    _window = window ? window->GetHandle() : platform::Handle<platform::GameObject>{};
    _startPageObjs = platform::HandlesOf(startPage);
    _agreePageObjs = platform::HandlesOf(agreePage);
    _disagreePageObjs = platform::HandlesOf(disagreePage);
}

void WindowAskForConsent::Awake() {
    if (auto* window = _window.Get()) window->SetActive(false);
    platform::SetActiveAll(_startPageObjs, true);
    platform::SetActiveAll(_agreePageObjs, false);
    platform::SetActiveAll(_disagreePageObjs, false);
}

// Without a consent service there is nowhere to read or store an answer, so the question isn't
// offered.
bool WindowAskForConsent::NeedToShow() const { return !IsPremium() && _consent && !_consent->ConsentExists(); }

void WindowAskForConsent::Show() {
    if (auto* window = _window.Get()) window->SetActive(true);
}

void WindowAskForConsent::Hide() {
    if (auto* window = _window.Get()) window->SetActive(false);
}

// Leaves the window open so that the answer page can be read: true shows the agree page, false the
// disagree page. It doesn't call End, so storing the answer alone doesn't move the logo cycle on.
void WindowAskForConsent::ConsentGetResult(bool result) {
    platform::SetActiveAll(_startPageObjs, false);
    platform::SetActiveAll(_disagreePageObjs, !result);
    platform::SetActiveAll(_agreePageObjs, result);
    if (_consent) _consent->SetConsentResult(result);
}

}  // namespace framework
