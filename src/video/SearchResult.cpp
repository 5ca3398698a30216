/*
 * Binds a row to an episode and, on a tap, selects that episode in its season and hides the search
 * objects. Rows are reused, so SetSeries may run many times on one row with different episodes.
 */
#include "video/SearchResult.h"

#include <string>

#include "framework/ILocalizationController.h"
#include "framework/ui/PopupLocalizedText.h"
#include "platform/Container.h"
#include "platform/GameObject.h"
#include "platform/TextLabel.h"
#include "video/SeasonController.h"
#include "video/Series.h"
#include "video/VideoManager.h"

namespace video {

void SearchResult::Inject(platform::Container& container) {
    AbstractButton::Inject(container);
    _videoManager = &container.Resolve<VideoManager>();
    _localization = container.TryResolve<framework::ILocalizationController>();
}

void SearchResult::SetSeries(std::shared_ptr<video::Series> series) {
    // The same episode object is not drawn again, even if its name has changed since.
    if (series == Series) return;
    Series = std::move(series);
    // The episode is stored before this check, so a row without a label still reacts to a tap.
    if (!TmpText || !Series) return;
    const std::string text = std::to_string(Series->Index) + " " + Series->Name;
    const bool rightToLeft = _localization && _localization->IsArabic();
    framework::PopupLocalizedText::Apply(*TmpText, text, rightToLeft, platform::TextAlignment::Left, true);
}

void SearchResult::ButtonAction() {
    if (Series && _videoManager && _seasonController) {
        // An episode that no season of the current language holds (the language changed meanwhile) selects
        // nothing, rather than the newest list.
        if (const auto season = _videoManager->GetSeasonIndexAtSeries(*Series))
            _seasonController->SelectSeason(static_cast<int>(*season), false, Series);
    }
    // Runs even when no season was found, so the tap still closes the search.
    if (_blockScreen) _blockScreen->SetActive(false);
    if (_inputObj) _inputObj->SetActive(false);
    if (_activeIcon) _activeIcon->SetActive(false);
}

}  // namespace video
