/*
 * Turns each button's action into one call on the card set through SetSeriesForm, and does nothing
 * when no card is set. The watch button alone plays a sound and waits before its call. The load
 * button also recolours itself, and the store button fills in its label whenever it is enabled.
 */
#include "video/SeriesFormButtons.h"

#include "framework/ILocalizationController.h"
#include "framework/SoundManager.h"
#include "framework/StringExtensions.h"
#include "platform/Color.h"
#include "platform/Container.h"
#include "platform/SlicedSprite.h"
#include "platform/Sprite.h"
#include "platform/TextLabel.h"
#include "video/SeriesForm.h"

namespace video {

void ButtonWatchVideo::Inject(platform::Container& container) {
    SeriesFormButton::Inject(container);
    _sndManager = container.TryResolve<framework::SoundManager>();
}

void ButtonWatchVideo::ButtonAction() {
    if (_sndManager) _sndManager->PlaySfx(kClickSound);
    auto* form = _seriesForm;
    // The step captures the card's pointer as it was at the tap, so a SetSeriesForm call during
    // the delay does not redirect playback to another card.
    Steps().After(kDelay, [form] {
        if (form) form->PlayVideo();
    });
}

void ButtonLoadVideo::SetState(bool newState) {
    state_ = newState;
    if (_bg) _bg->SetColor(newState ? platform::Color::FromRgba32(255, 147, 32) : platform::Color::FromRgba32(125, 125, 125));
    if (_icon) _icon->SetColor(newState ? platform::Color::FromRgba32(255, 255, 255) : platform::Color::FromRgba32(125, 125, 125));
}

void ButtonLoadVideo::Action() {
    // The action does not look at state_, so a grey button still calls the card.
    if (_seriesForm) _seriesForm->LoadVideoFile();
}

void ButtonAbortDownloadSeries::ButtonAction() {
    if (_seriesForm) _seriesForm->AbortDownload();
}

void ButtonDeleteVideo::Action() {
    if (_seriesForm) _seriesForm->DeleteVideoFileWithDialog();
}

void ButtonAddLike::Action() {
    if (_seriesForm) _seriesForm->Like();
}

void ButtonDeleteLike::Action() {
    if (_seriesForm) _seriesForm->Unlike();
}

void ButtonCrossPromoTransition::Inject(platform::Container& container) {
    SeriesFormButton::Inject(container);
    _localizationController = container.TryResolve<framework::ILocalizationController>();
}

void ButtonCrossPromoTransition::OnEnable() {
    SeriesFormButton::OnEnable();
    // Both the label and the localization service are optional; without either, the existing text
    // stays.
    if (!_tmpLabel || !_localizationController) return;
    const auto text = _localizationController->GetText(SeriesForm::kStoreButtonKey);
    const bool rtl = _localizationController->IsArabic();
    // Arabic text is passed through FixArabicString before it is set, and the direction is set for
    // every language, so a label that was right-to-left switches back.
    _tmpLabel->SetText(rtl ? framework::StringExtensions::FixArabicString(text) : text);
    _tmpLabel->SetRightToLeft(rtl);
}

void ButtonCrossPromoTransition::ButtonAction() {
    if (_seriesForm) _seriesForm->CrossPromoTransition();
}

}  // namespace video
