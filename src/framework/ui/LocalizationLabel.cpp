/*
 * Puts the localized text of one key into a set of labels along with font, direction, alignment
 * and size cap. Awake settles which labels are driven and records their scene fonts and default
 * size; after that, each Refresh applies everything again for the given language. A refresh before
 * Awake, or without a localization controller, does nothing.
 */
#include "framework/ui/LocalizationLabel.h"

#include "framework/IDebugService.h"
#include "framework/ILocalizationController.h"
#include "framework/StringExtensions.h"
#include "framework/ui/FontsHolder.h"
#include "framework/ui/LocalizedText.h"
#include "platform/Container.h"
#include "platform/GameObject.h"
#include "platform/HandleList.h"
#include "platform/TextLabel.h"

namespace framework {

void LocalizationLabel::Inject(platform::Container& container) {
    AbstractLocalizedObjects::Inject(container);
    _debugService = container.TryResolve<IDebugService>();
    _fontsHolder = container.TryResolve<FontsHolder>();
}

void LocalizationLabel::SetLabels(const std::vector<platform::TextLabel*>& labels) {
    _labels = platform::HandlesOf(labels);
}

void LocalizationLabel::SetKey(std::string key) {
    // An inactive label only stores the key.
    _key = std::move(key);
    if (IsActiveAndEnabled()) Refresh();
}

std::vector<platform::TextLabel*> LocalizationLabel::Labels() const { return platform::Alive(_labels); }

void LocalizationLabel::Awake() {
    if (_labels.empty())
        if (auto* own = GetGameObject().GetComponent<platform::TextLabel>()) _labels.push_back(platform::Component::MakeHandle(*own));
    const auto labels = Labels();
    // The first label's size cap becomes the default for all the labels; with no labels it is 0.
    _defaultParams = CustomTextLabelParams("default", labels.empty() ? 0.0f : labels.front()->FontSizeMax());
    // Recorded before a refresh can change the fonts, so the script face is derived from the
    // scene's font and not from an earlier result.
    for (auto* label : labels) _baseFonts.push_back(label->Font());
    // Opens the way for Refresh, and is set before OnCreated so that a subclass may refresh from
    // that hook.
    _created = true;
    OnCreated();
}

void LocalizationLabel::Refresh() {
    if (_localizationController) Refresh(_localizationController->CurrentLanguageCode());
}

// A bound FontsHolder takes over completely: a label whose font must be kept, or a language whose
// font is not found, leaves the label's font as it is. The script face is used only without a
// holder.
void LocalizationLabel::ApplyFont(platform::TextLabel& label, std::size_t index, bool arabic) {
    if (_fontsHolder) {
        if (FontsHolder::NeedToCustomFont(label.Font()))
            if (auto font = _fontsHolder->GetCurrentFont()) label.SetFont(*font);
        return;
    }
    if (index < _baseFonts.size()) label.SetFont(localized_text::ScriptFont(_baseFonts[index], arabic));
}

void LocalizationLabel::Refresh(const std::string& languageCode) {
    if (!_localizationController || !_created) return;
    const auto labels = Labels();
    for (std::size_t i = 0; i < labels.size(); ++i) ApplyFont(*labels[i], i, _localizationController->IsArabic());

    std::string text = _localizationController->GetText(_key);
    const bool arabic = _localizationController->IsArabic();
    if (arabic) {
        text = StringExtensions::FixArabicString(text);
        for (auto* label : labels) {
            label->SetRightToLeft(true);
            label->SetText(text);
        }
        // The check only logs; the text has already been set.
        if (!localized_text::TagMarksBalanced(text) && _debugService) _debugService->Log(localized_text::kTagsError);
    } else {
        for (auto* label : labels) label->SetRightToLeft(false);
        for (auto* label : labels) label->SetText(text);
    }

    if (_isArabicAlligment)
        for (auto* label : labels) label->SetAlignment(localized_text::FollowDirection(label->Alignment(), arabic));

    // The first entry with this language's code wins, otherwise the default applies. The cap is
    // written on each refresh, so one language's cap does not linger after a switch.
    const CustomTextLabelParams* params = &_defaultParams;
    for (const auto& custom : _customParams)
        if (custom.LocalizationCode == languageCode) {
            params = &custom;
            break;
        }
    for (auto* label : labels) label->SetFontSizeMax(params->FontAutoSizeMax);
}

}  // namespace framework
