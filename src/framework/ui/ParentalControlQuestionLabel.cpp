/*
 * Writes the gate's question into a label when the component is enabled, when it starts and after
 * each failed answer. All three paths meet in ShowQuestion, which asks the gate for the text and
 * the localization controller for the reading direction. A pass leaves the last question standing.
 */
#include "framework/ui/ParentalControlQuestionLabel.h"

#include "framework/ILocalizationController.h"
#include "framework/ui/IParentalControl.h"
#include "framework/ui/PopupLocalizedText.h"
#include "platform/Container.h"
#include "platform/TextLabel.h"

namespace framework {

void ParentalControlQuestionLabel::Inject(platform::Container& container) {
    _parentalControl = container.TryResolve<IParentalControl>();
    _localization = container.TryResolve<ILocalizationController>();
}

void ParentalControlQuestionLabel::SetLabel(platform::TextLabel* label) {
    _label = label ? platform::Component::MakeHandle(*label) : platform::Handle<platform::TextLabel>();
}

void ParentalControlQuestionLabel::OnEnable() {
    if (_parentalControl)
        result_ = _parentalControl->OnParentalControlResult().Subscribe([this](bool passed) {
            if (!passed) ShowQuestion();
        });
    // The question is there from the first frame the popup slides in.
    ShowQuestion();
}

void ParentalControlQuestionLabel::OnDisable() { result_.Reset(); }

void ParentalControlQuestionLabel::Start() { ShowQuestion(); }

void ParentalControlQuestionLabel::ShowQuestion() {
    auto* label = _label.Get();
    if (!label || !_parentalControl) return;
    // Read once, before the first Apply, so later calls start from the label's own alignment and
    // not from one that a right-to-left question may have left on it.
    if (!alignment_) alignment_ = label->Alignment();
    const bool rightToLeft = _localization && _localization->IsArabic();
    PopupLocalizedText::Apply(*label, _parentalControl->Question(), rightToLeft, *alignment_, true);
}

}  // namespace framework
