/*
 * Shapes its labels at the first enable that finds at least one of them alive, then sets a flag so
 * that later enables do nothing. Refresh does the work label by label: text, font, direction and
 * alignment.
 */
#include "framework/ui/ArabicShapingLabel.h"

#include "framework/IDebugService.h"
#include "framework/ILocalizationController.h"
#include "framework/StringExtensions.h"
#include "framework/ui/LocalizedText.h"
#include "platform/Container.h"
#include "platform/GameObject.h"
#include "platform/HandleList.h"
#include "platform/TextLabel.h"

namespace framework {

void ArabicShapingLabel::Inject(platform::Container& container) {
    _debugService = container.TryResolve<IDebugService>();
    _localizationController = container.TryResolve<ILocalizationController>();
}

void ArabicShapingLabel::SetLabels(const std::vector<platform::TextLabel*>& labels) {
    _labels = platform::HandlesOf(labels);
}

void ArabicShapingLabel::OnEnable() {
    if (_alreadyFixed) return;
    bool any = false;
    // One live label is enough to go on. Refresh skips the dead ones, and they get no second try
    // because the flag is set afterwards.
    for (const auto& label : _labels) any = any || label.Alive();
    if (!any) {
        // Tried again at the next enable.
        if (_debugService) _debugService->Log("ArabicShapingLabel on " + GetGameObject().Path() + ": its labels are missing", platform::Color::Red());
        return;
    }
    Refresh();
    _alreadyFixed = true;
}

void ArabicShapingLabel::Refresh() {
    for (const auto& handle : _labels) {
        auto* label = handle.Get();
        if (!label) continue;
        // The input is the label's own text, which is overwritten below, so calling Refresh again
        // would feed already shaped text back in.
        const std::string shaped = StringExtensions::FixArabicString(label->Text());
        label->SetFont(localized_text::ScriptFont(label->Font(), true));
        label->SetRightToLeft(true);
        label->SetText(shaped);
        // Unbalanced tags are logged, and the shaped text stays on the label.
        if (!localized_text::TagMarksBalanced(shaped) && _debugService) _debugService->Log(localized_text::kTagsError);
        label->SetAlignment(localized_text::FollowDirection(label->Alignment(), true));
    }
}

}  // namespace framework
