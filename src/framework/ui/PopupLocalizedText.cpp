#include "framework/ui/PopupLocalizedText.h"

#include "framework/ILocalizationController.h"
#include "framework/StringExtensions.h"
#include "platform/Container.h"
#include "platform/Fonts.h"
#include "platform/GameObject.h"
#include "platform/TextLabel.h"

namespace framework {

void PopupLocalizedText::Inject(platform::Container& container) { localization_ = container.TryResolve<ILocalizationController>(); }

void PopupLocalizedText::SetKey(std::string key) {
    key_ = std::move(key);
    if (IsActiveAndEnabled()) Refresh();
}

void PopupLocalizedText::OnEnable() {
    if (localization_)
        languageChange_ = localization_->OnLocalizationChange().Subscribe([this](const std::string&) { Refresh(); });
    Refresh();
}

void PopupLocalizedText::OnDisable() { languageChange_.Reset(); }

void PopupLocalizedText::Refresh() {
    auto* label = GetGameObject().GetComponent<platform::TextLabel>();
    if (!label) return;
    if (!alignment_) alignment_ = label->Alignment();
    const std::string text = localization_ ? localization_->GetText(key_) : key_;
    Apply(*label, text, localization_ && localization_->IsArabic(), *alignment_, bold_);
}

platform::TextAlignment PopupLocalizedText::Mirror(platform::TextAlignment alignment) {
    using A = platform::TextAlignment;
    switch (alignment) {
        case A::TopLeft: return A::TopRight;
        case A::TopRight: return A::TopLeft;
        case A::Left: return A::Right;
        case A::Right: return A::Left;
        case A::BottomLeft: return A::BottomRight;
        case A::BottomRight: return A::BottomLeft;
        default: return alignment;
    }
}

void PopupLocalizedText::Apply(platform::TextLabel& label, const std::string& text, bool rightToLeft, platform::TextAlignment alignment,
                               bool bold) {
    label.SetRightToLeft(rightToLeft);
    label.SetAlignment(rightToLeft ? Mirror(alignment) : alignment);
    if (rightToLeft)
        label.SetFont(std::string(bold ? platform::Fonts::kArabicBold : platform::Fonts::kArabic));
    else
        label.SetFont(std::string(bold ? platform::Fonts::kBold : platform::Fonts::kRegular));
    label.SetText(rightToLeft ? StringExtensions::FixArabicString(text) : text);
}

}  // namespace framework
