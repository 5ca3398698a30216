/*
 * Builds the menu's playlists from the current language pack, makes the tabs and switches the list
 * in view. Execute builds the lists and calls SelectSeason, which cancels earlier steps, stores
 * the selection through GeneratePlaylists and shows the list in a delayed step. A list's place in
 * _playLists must stay its id + 3, because look-ups rest on that arithmetic. The selection is kept
 * in MainMenuConfig, where the tabs and the card strip read it too. Inject must run before
 * Execute.
 */
#include "video/SeasonController.h"

#include <algorithm>

#include "framework/ILocalizationController.h"
#include "framework/LevelChanger.h"
#include "framework/StringExtensions.h"
#include "framework/ui/BalancedLines.h"
#include "platform/AppSettings.h"
#include "platform/Container.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/Transform.h"
#include "video/ButtonLoadList.h"
#include "video/CrossPromoTransition.h"
#include "video/LanguagePack.h"
#include "video/MainMenuConfig.h"
#include "video/PreviewDownloadManager.h"
#include "video/SeasonButton.h"
#include "video/SeriesFormDownloads.h"
#include "video/VideoConfig.h"
#include "video/VideoFilesOnDisk.h"
#include "video/VideoManager.h"

namespace video {

namespace {
constexpr int kSpecialLists = 3;  // a list's position is its id + 3
}

// Lists are appended in id order, as Find needs. The special ones stay empty here, but their three
// places must exist before FillSpecialLists runs.
std::vector<PlayList> SeasonController::BuildPlaylists(const LanguagePack& pack, std::string latestName, const ListFacts& facts) {
    std::vector<PlayList> lists;
    lists.push_back({kDownloadListName, static_cast<int>(SeasonId::DownloadList), {}});
    lists.push_back({kLikeListName, static_cast<int>(SeasonId::LikeList), {}});
    lists.push_back({std::move(latestName), static_cast<int>(SeasonId::NewList), {}});
    int position = 0;
    for (const auto& season : pack.Seasons) {
        // A null season still gets an empty list and uses up a position, so later seasons keep
        // their ids: with the second of three null, the third is still id 2.
        PlayList list{season ? season->Name : std::string(), position++, {}};
        if (season)
            for (const auto& series : season->Series) {
                if (!series) continue;
                if (series->IsCrossPromo && facts.isFollowedPromo && facts.isFollowedPromo(*series)) continue;
                list.Series.push_back(series);
            }
        lists.push_back(std::move(list));
    }
    return lists;
}

// Clears before filling, so repeated calls give no duplicates. One episode may land in several
// lists, which share the same object and keep the pack's order.
void SeasonController::FillSpecialLists(std::vector<PlayList>& lists, const LanguagePack& pack, const ListFacts& facts) {
    if (lists.size() < kSpecialLists) return;
    auto& downloaded = lists[0].Series;
    auto& liked = lists[1].Series;
    auto& newest = lists[2].Series;
    downloaded.clear();
    liked.clear();
    newest.clear();
    for (const auto& season : pack.Seasons) {
        if (!season) continue;
        for (const auto& series : season->Series) {
            if (!series) continue;
            // A cross-promotion entry has no file and an expected size of 0, which would read as complete.
            if (!series->IsCrossPromo && facts.inDownloads && facts.inDownloads(*series)) downloaded.push_back(series);
            if (series->IsNew) newest.push_back(series);
            if (facts.isLiked && facts.isLiked(series->ID)) liked.push_back(series);
        }
    }
}

const PlayList* SeasonController::Find(const std::vector<PlayList>& lists, int id) {
    // Ids -3, -2 and -1 give indexes 0, 1 and 2, and season 4 gives 7. An id outside the lists
    // gives null.
    const long position = static_cast<long>(id) + kSpecialLists;
    if (position < 0 || position >= static_cast<long>(lists.size())) return nullptr;
    return &lists[static_cast<std::size_t>(position)];
}

// The fallback 0 is returned even when season 0 is absent or empty, so callers still look the list
// up through Find.
int SeasonController::ValidSelection(const std::vector<PlayList>& lists, int index) {
    const auto* list = Find(lists, index);
    return list && !list->Series.empty() ? index : 0;
}

int SeasonController::ShownIndex(const std::vector<PlayList>& lists, int index) {
    const auto* list = Find(lists, index);
    return list && !list->Series.empty() ? index : static_cast<int>(SeasonId::NewList);
}

void SeasonController::Inject(platform::Container& container) {
    _videoConfig = &container.Resolve<VideoConfig>();
    _videoManager = &container.Resolve<VideoManager>();
    _downloads = container.TryResolve<ISeriesDownloads>();
    _diContainer = &container;
    _localizationController = container.TryResolve<framework::ILocalizationController>();
    _mmConfig = &container.Resolve<MainMenuConfig>();
    _levelChanger = container.TryResolve<framework::LevelChanger>();
    _imagesLoader = container.TryResolve<PreviewDownloadManager>();
    _preferences = container.TryResolve<platform::IPreferenceStore>();
    _settings = container.TryResolve<platform::AppSettings>();
}

const LanguagePack* SeasonController::Pack() const { return _videoManager ? _videoManager->CurrentPack() : nullptr; }

// The predicates capture the services and not this controller, so the services must outlive them.
// Each fill asks for new facts, because the check for complete files belongs to a single pass.
SeasonController::ListFacts SeasonController::Facts() const {
    ListFacts facts;
    auto* downloads = _downloads;
    // One pass over the pack: the disk is read once per folder, not once per episode.
    auto complete = downloads ? downloads->CompleteFilesPass() : nullptr;
    // Without a downloads service there is no file check to call, so the test for the service
    // comes first.
    facts.inDownloads = [downloads, complete](const Series& s) { return downloads && (downloads->IsQueued(s) || complete(s)); };
    auto* config = _videoConfig;
    facts.isLiked = [config](const std::string& id) {
        return std::find(config->LikeList.begin(), config->LikeList.end(), id) != config->LikeList.end();
    };
    auto* preferences = _preferences;
    facts.isFollowedPromo = [preferences](const Series& s) { return preferences && CrossPromoTransition::IsFollowed(*preferences, s.ID); };
    return facts;
}

void SeasonController::Execute() {
    if (_settings) _settings->sleepTimeout = platform::AppSettings::kSystemSleep;
    if (tabTemplate_) tabTemplate_->SetActive(false);
    _videoManager->CutLocalLangFromLikeList();

    const auto* pack = Pack();
    // Without a pack an empty one is used, so the three special lists still exist and ids keep
    // their offset.
    const LanguagePack noPack;
    const std::string latest = _localizationController ? _localizationController->GetText(kLatestKey) : std::string();
    _playLists = BuildPlaylists(pack ? *pack : noPack, latest, Facts());

    int index = 0;
    std::shared_ptr<Series> selectSeriesPos;
    // Back from the player, the menu opens on the season of the watched episode and scrolls to it.
    // If its ID is not in the pack, the first episode of the first season takes its place.
    if (_levelChanger && _levelChanger->PreviousScene() == framework::LevelId::VideoPlayer && pack) {
        for (const auto& season : pack->Seasons)
            for (const auto& series : season->Series)
                if (!selectSeriesPos && series && series->ID == _mmConfig->WathcedSeriesId) selectSeriesPos = series;
        if (!selectSeriesPos && !pack->Seasons.empty() && !pack->Seasons.front()->Series.empty())
            selectSeriesPos = pack->Seasons.front()->Series.front();
        if (selectSeriesPos) index = static_cast<int>(_videoManager->GetSeasonIndexAtSeries(*selectSeriesPos).value_or(SeasonId::Season0));
    } else {
        // The special lists are not filled yet, so a remembered -2 turns into 0 here.
        index = ValidSelection(_playLists, static_cast<int>(_mmConfig->SelectedSeasonIndex));
    }
    SelectSeason(index, true, std::move(selectSeriesPos));
}

void SeasonController::SelectSeason(int index, bool isFirst, std::shared_ptr<Series> selectSeriesPos) {
    if (_uiBlocker) _uiBlocker->SetActive(true);
    // Drops the pending steps of an earlier selection, so that it cannot show its list over the
    // new one.
    Steps().StopAll();
    if (_seriesController) {
        // A removal cut short would leave a zero-scaled card and the block screen behind.
        _seriesController->FinishRemoval();
        // This also ends the repeating internet check, so StartInspector has to follow.
        _seriesController->Steps().StopAll();
        _seriesController->StartInspector();
    }
    // The first selection comes with the menu: its downloaded, liked and newest lists (a pass over the whole
    // pack and its folders) are filled a few frames on, before its list shows, not in the frame that makes
    // the menu. It cannot be one of those lists: they are empty when it is made.
    GeneratePlaylists(index, !isFirst);
    // Must follow GeneratePlaylists, which makes the tabs on the first call. Downloads and likes
    // have no tab, so selecting -3 or -2 turns all tabs idle.
    for (auto* tab : Seasons_) tab->Select(static_cast<int>(tab->SeasonIndex()) == index);
    if (isFirst)
        Steps().After(kSelectDelay / 2, [this] {
            if (const auto* pack = Pack()) FillSpecialLists(_playLists, *pack, Facts());
        }, "FillLists");

    Steps().After(kSelectDelay, [this, index, isFirst, selectSeriesPos] {
        // Decided inside the step because a first selection fills the special lists only 0.05 s
        // before. The buttons below follow the list in view: if downloads were asked for but are
        // empty, the newest list shows and the delete-all button is switched off.
        const int used = ShownIndex(_playLists, index);
        const auto* list = Find(_playLists, used);
        if (_seriesController && list) _seriesController->Show(*list, isFirst, selectSeriesPos);
        if (_buttonDeleteAllVideos) _buttonDeleteAllVideos->SetActive(used == static_cast<int>(SeasonId::DownloadList));
        if (_buttonLoadingVideos) _buttonLoadingVideos->SetState(used == static_cast<int>(SeasonId::DownloadList));
        SetVisLikeButton();
        SetVisLoadingButton();
        InvokeEvent();
        UiBlock(false);
        if (isFirst && _imagesLoader) _imagesLoader->LoadImages();
    }, "Select");
}

void SeasonController::GeneratePlaylists(int selectedSeasonIndex, bool fillSpecialLists) {
    // Filling comes before ValidSelection, which would take an unfilled special list for an empty
    // one and store 0.
    if (const auto* pack = Pack(); pack && fillSpecialLists) FillSpecialLists(_playLists, *pack, Facts());
    _mmConfig->SelectedSeasonIndex = SeasonIdOfPosition(ValidSelection(_playLists, selectedSeasonIndex));
    // Once there are tabs, later calls end here; while there are none, each call tries again.
    if (!Seasons_.empty() || !_diContainer || tabTemplatePath_.empty() || !formSeasons_) return;
    const bool rtl = _localizationController && _localizationController->IsArabic();
    for (std::size_t i = 2; i < _playLists.size(); ++i) {
        auto* object = _diContainer->InstantiatePrefab(tabTemplatePath_, formSeasons_);
        auto* tab = object ? object->GetComponent<SeasonButton>() : nullptr;
        if (!tab) continue;
        // Index 2, the newest list, lands at x 1.0, index 3 at 3.7 and index 4 at 6.4. A tab that
        // could not be made leaves its place free.
        object->GetTransform().SetLocalPosition({static_cast<float>(i - 2) * kTabStep + kFirstTabX, 0, 0});
        // Named by list id, so scripts and the developer log can tell the tabs apart.
        object->SetName("Tab" + std::to_string(_playLists[i].Id));
        tab->SetSeasonController(this);
        const auto& name = _playLists[i].Name;
        // Two lines that shrink together to fit the tab, never a word cut in two.
        const std::string lines = framework::BalancedLines(name);
        tab->Init(SeasonIdOfPosition(_playLists[i].Id), rtl ? framework::StringExtensions::FixArabicString(lines) : lines, rtl);
        object->SetActive(true);
        Seasons_.push_back(tab);
    }
}

// When no like is left while the likes list is selected, the menu moves to season 0.
void SeasonController::SetVisLikeButton() {
    const bool any = !_videoConfig->LikeList.empty();
    if (_buttonLikeVideos) _buttonLikeVideos->SetState(any);
    if (!any && _mmConfig->SelectedSeasonIndex == SeasonId::LikeList) SelectSeason(0, false, nullptr);
}

// The disk is asked only when the download queue is empty, and after the first hit no further file
// is looked up. The button is switched on here, not off.
void SeasonController::SetVisLoadingButton() {
    if (!_buttonLoadingVideos) return;
    bool show = _downloads && !_downloads->IsEmpty();
    if (const auto* pack = Pack(); pack && !show) {
        VideoFilesOnDisk files(*_videoManager);
        for (const auto& season : pack->Seasons)
            for (const auto& series : season->Series)
                if (!show && series && !series->IsCrossPromo && files.Exists(*series)) show = true;
    }
    if (show) _buttonLoadingVideos->GetGameObject().SetActive(true);
}

// Each call also writes season 0's list to the log.
void SeasonController::UiBlock(bool state) {
    if (_uiBlocker) _uiBlocker->SetActive(state);
    for (const auto& list : _playLists)
        if (list.Id == 0) list.ToLog();
}

}  // namespace video
