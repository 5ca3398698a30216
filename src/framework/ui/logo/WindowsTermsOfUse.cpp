/*
 * Ties the window's visibility to a stored flag: NeedToShow reads it and Hide clears it.
 */
#include "framework/ui/logo/WindowsTermsOfUse.h"

#include <string>

#include "platform/Container.h"
#include "platform/GameObject.h"

namespace framework {

void WindowsTermsOfUse::Inject(platform::Container& container) {
    AbstractLogoWindow::Inject(container);
    // Built here and not in the constructor because it needs the preference store; until then the
    // optional is empty and NeedToShow gives false.
    _needToShow.emplace(container.Resolve<platform::IPreferenceStore>(), std::string(NeedToShowPrefsName), true);
}

void WindowsTermsOfUse::SetWindow(platform::GameObject* window) { _window = window ? window->GetHandle() : platform::Handle<platform::GameObject>{}; }

void WindowsTermsOfUse::Awake() {
    if (auto* window = _window.Get()) window->SetActive(false);
}

bool WindowsTermsOfUse::NeedToShow() const { return !IsPremium() && _needToShow && _needToShow->Value(); }

void WindowsTermsOfUse::Show() {
    if (auto* window = _window.Get()) window->SetActive(true);
}

void WindowsTermsOfUse::Hide() {
    // Despite the key's name, true means still to be asked, so false marks it as done.
    if (_needToShow) _needToShow->Value(false);
    if (auto* window = _window.Get()) window->SetActive(false);
}

}  // namespace framework
