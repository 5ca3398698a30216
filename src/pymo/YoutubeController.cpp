/*
 * Opens the channel in steps that each wait for the one before: the parental gate, the connection
 * check, then the address lookup and the opening. The button only starts this chain and leaves
 * both checks to the controller.
 */
#include "pymo/YoutubeController.h"

#include "framework/IInternetConnection.h"
#include "framework/ILocalizationController.h"
#include "platform/Container.h"
#include "platform/UrlOpener.h"
#include "pymo/PymoDataHolder.h"

namespace pymo {

void YoutubeController::Inject(platform::Container& container) {
    _internetConnection = &container.Resolve<framework::IInternetConnection>();
    _localizationController = &container.Resolve<framework::ILocalizationController>();
    _pymoDataHolder = &container.Resolve<PymoDataHolder>();
    _parentalControl.Inject(container);
    _urlOpener = container.TryResolve<platform::UrlOpener>();
}

void YoutubeController::TransitionToChannel() {
    // Both callbacks hold a bare this, so the controller must still exist when they run. The
    // address is looked up in the inner one, so the record and the language are those of that
    // moment, not of the button press.
    _parentalControl.Pass([this] {
        _internetConnection->CheckConnection(
            [this] {
                const auto url = GetChannelUrl();
                // Without an address or an opener the request ends here silently.
                if (url && _urlOpener) _urlOpener->Open(*url);
            },
            {}, framework::LostInternetMessage::transition);
    });
}

std::optional<std::string> YoutubeController::GetChannelUrl() const {
    const auto record = _pymoDataHolder->GetAppInfoData();
    if (!record) return std::nullopt;
    // Only the language's own entry: the record's common address stands for every other language.
    if (record->AppLocalizationData) {
        const std::string language = _localizationController->CurrentRawLanguageCode();
        for (const auto& entry : record->AppLocalizationData->List)
            if (entry.LanguageCode == language) {
                // The first entry for the language decides. With "de" current and a "de" entry
                // whose address is empty, the loop stops and the common address is used; a second
                // "de" entry is not read.
                if (!entry.YouTubeUrl.empty()) return entry.YouTubeUrl;
                break;
            }
    }
    if (record->CommonInfo) return record->CommonInfo->YouTubeUrl;
    return std::nullopt;
}

void YoutubeOpenButton::Inject(platform::Container& container) {
    AbstractButton::Inject(container);
    _youtubeController = &container.Resolve<YoutubeController>();
    _internetConnection = &container.Resolve<framework::IInternetConnection>();
}

void YoutubeOpenButton::Transition() { _youtubeController->TransitionToChannel(); }

void SocialInstaller::Install(platform::Container& c) { c.Bind<YoutubeController>().AsSingle(); }

}  // namespace pymo
