/*
 * Opens and closes the search and passes the field's text to its label. ButtonSearch activates the
 * panel before calling ActiveSearch, so that the panel is enabled when the field is cleared.
 */
#include "video/SearchPanelParts.h"

#include "framework/ILocalizationController.h"
#include "framework/ui/PopupLocalizedText.h"
#include "platform/Container.h"
#include "platform/GameObject.h"
#include "platform/TextLabel.h"
#include "video/SearchController.h"

namespace video {

void ButtonSearch::ButtonAction() {
    if (!_searchController) return;
    _searchController->GetGameObject().SetActive(true);
    _searchController->ActiveSearch();
}

void ButtonCloseInput::ButtonAction() {
    // Both targets are checked when the delay ends, not at the tap.
    Steps().After(kDelay, [this] {
        if (_activeIcon) _activeIcon->SetActive(false);
        if (_inputObj) _inputObj->SetActive(false);
    });
}

void SearchInputField::Inject(platform::Container& container) {
    TextLabelInput::Inject(container);
    _localization = container.TryResolve<framework::ILocalizationController>();
}

void SearchInputField::SetText(const std::string& text) {
    auto* label = InputField();
    if (!label) return;
    // Only Arabic is shaped; other languages, or a missing localization service, get the text
    // unchanged.
    if (!_localization || !_localization->IsArabic()) {
        label->SetText(text);
        return;
    }
    framework::PopupLocalizedText::Apply(*label, text, true, platform::TextAlignment::Left, false);
}

}  // namespace video
