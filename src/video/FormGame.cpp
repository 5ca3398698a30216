/*
 * Fills a game card and opens its store page. SetParams puts up the texts, badge and default
 * picture at once, then a named step polls until the game's picture has loaded and swaps it in.
 * The button reaches OpenGame through a connection check followed by the parental gate.
 */
#include "video/FormGame.h"

#include "framework/IDebugService.h"
#include "framework/IInternetConnection.h"
#include "framework/ILocalizationController.h"
#include "framework/StringExtensions.h"
#include "framework/ui/PopupManager.h"
#include "platform/Container.h"
#include "platform/GameObject.h"
#include "platform/TextLabel.h"
#include "platform/TexturedQuad.h"
#include "platform/UrlOpener.h"

namespace video {

namespace {
// The search resumes after the inserted text, so a replacement is never scanned again. The token
// must not be empty, or the loop would not end.
void ReplaceAll(std::string& text, std::string_view token, std::string_view with) {
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + with.size()))
        text.replace(at, token.size(), with);
}
}  // namespace

std::string FormGame::TitleText(std::string_view name) {
    std::string title(name);
    // Both tokens are required, as one alone would leave a colour tag without its partner. "Play
    // {0}Chess{1}" becomes "Play <color=#FFFFFFFF>Chess</color>".
    if (title.find("{0}") == std::string::npos || title.find("{1}") == std::string::npos) return title;
    ReplaceAll(title, "{0}", kWhiteRunStart);
    ReplaceAll(title, "{1}", kWhiteRunEnd);
    return title;
}

void FormGame::Inject(platform::Container& container) {
    _localizationController = container.TryResolve<framework::ILocalizationController>();
    _debug = container.TryResolve<framework::IDebugService>();
    _urlOpener = container.TryResolve<platform::UrlOpener>();
}

void FormGame::SetParams(std::shared_ptr<DefaultGame> game) {
    game_ = std::move(game);
    // Stopped before the null check, so passing no game also ends the wait for the previous
    // picture; the texts then stay as they were.
    Steps().Stop(kPictureStep);
    if (!game_) return;
    // Right to left only for a translation into the current (Arabic) language; the default texts are not.
    const bool rtl = _localizationController && _localizationController->IsArabic() && !game_->Language.empty() &&
                     game_->Language == _localizationController->CurrentLanguageCode();
    auto show = [rtl](platform::TextLabel* label, const std::string& text) {
        if (!label) return;
        label->SetText(rtl ? framework::StringExtensions::FixArabicString(text) : text);
        label->SetRightToLeft(rtl);
    };
    show(parts_.description, game_->Description);
    show(parts_.title, TitleText(game_->Name));
    if (parts_.buttonFree) parts_.buttonFree->SetActive(!game_->IsBuy);
    if (parts_.buttonBuy) parts_.buttonBuy->SetActive(game_->IsBuy);
    if (parts_.picture) {
        // Lets go of the previous game's picture, which would otherwise stand beside the new
        // game's texts.
        parts_.picture->Release();
        parts_.picture->GetGameObject().SetActive(false);
    }
    if (parts_.defaultPicture) parts_.defaultPicture->SetActive(true);
    WaitForPicture();
}

void FormGame::WaitForPicture() {
    // The first look comes after 0.25 seconds even if the picture is already loaded. While there
    // is none, the default picture stays and the step renews itself; SetParams ends it by its
    // name.
    Steps().After(kPicturePollSeconds, [this] {
        if (!game_ || !game_->Picture) {
            WaitForPicture();
            return;
        }
        if (parts_.picture) {
            parts_.picture->SetTexture(game_->Picture);
            parts_.picture->GetGameObject().SetActive(true);
        }
        if (parts_.defaultPicture) parts_.defaultPicture->SetActive(false);
    }, kPictureStep);
}

bool FormGame::ShowsPicture() const {
    return parts_.picture && parts_.picture->GetGameObject().ActiveSelf() && parts_.picture->HasTexture();
}

void FormGame::OpenGame() {
    if (!game_) return;
    const std::string url = std::string(kStorePrefix) + game_->BundleId;
    // Logs the printable form, since BundleId is put into the address unchanged.
    if (_debug) _debug->Log("OpenURL: " + platform::UrlOpener::Printable(url));
    if (_urlOpener) (void)_urlOpener->Open(url);
}

void ButtonOpenGame::Inject(platform::Container& container) {
    AbstractButton::Inject(container);
    _parentalControl.Inject(container);
    _popupManager = container.TryResolve<framework::PopupManager>();
    _internetConnection = container.TryResolve<framework::IInternetConnection>();
}

void ButtonOpenGame::ButtonAction() {
    if (!_formgame) return;
    // A handle rather than a pointer: the card may be gone by the time the gate is passed, and Get
    // then gives null.
    auto card = platform::Component::MakeHandle(*_formgame);
    auto open = [this, card] {
        _parentalControl.Pass([card] {
            if (auto* form = card.Get()) form->OpenGame();
        });
    };
    auto offline = [this] {
        if (_popupManager) _popupManager->ShowPopup(framework::PopupId::PopupNoInternet);
    };
    // Without a connection service the online check is skipped, but the parental gate still
    // applies.
    if (!_internetConnection) {
        open();
        return;
    }
    _internetConnection->CheckConnection(open, offline, framework::LostInternetMessage::none);
}

}  // namespace video
