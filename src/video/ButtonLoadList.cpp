#include "video/ButtonLoadList.h"

#include "framework/SoundManager.h"
#include "platform/Container.h"
#include "platform/GameObject.h"
#include "video/MainMenuConfig.h"
#include "video/SeasonController.h"
#include "video/SeriesFormDownloads.h"
#include "video/VideoConfig.h"

namespace video {

void ButtonLoadList::Inject(platform::Container& container) {
    AbstractButton::Inject(container);
    _videoCfg = &container.Resolve<VideoConfig>();
    _mmConfig = &container.Resolve<MainMenuConfig>();
    _sndManager = container.TryResolve<framework::SoundManager>();
    _downloads = container.TryResolve<ISeriesDownloads>();
}

void ButtonLoadList::SetState(bool newState) {
    IsEnable = newState;
    bool showEnabled = newState;
    // The liked-list button's icons follow the selection; its state says whether there are likes.
    if (SeasonIndex == SeasonId::LikeList) showEnabled = _mmConfig && _mmConfig->SelectedSeasonIndex == SeasonId::LikeList;
    if (_enableIcon) _enableIcon->SetActive(showEnabled);
    if (_disableIcon) _disableIcon->SetActive(!showEnabled);
}

void ButtonLoadList::RefreshState() {
    if (SeasonIndex == SeasonId::DownloadList) SetState(_downloads && !_downloads->IsEmpty());
}

void ButtonLoadList::ButtonAction() {
    const bool likes = SeasonIndex == SeasonId::LikeList;
    if (_sndManager) _sndManager->PlaySfx(likes && _videoCfg->LikeList.empty() ? kEmptyLikesSound : kClickSound);
    if (!_seasonController) return;
    if (IsEnable && _mmConfig->SelectedSeasonIndex == SeasonIndex) {
        _seasonController->SelectSeason(0, false, nullptr);  // a second tap returns to the first season
    } else if (IsEnable) {
        _seasonController->SelectSeason(static_cast<int>(SeasonIndex), false, nullptr);
    } else if (!likes) {
        _seasonController->SelectSeason(static_cast<int>(SeasonId::DownloadList), false, nullptr);
    }
}

}  // namespace video
