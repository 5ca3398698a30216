/*
 * Shows one playlist as a horizontal strip and keeps cards bound only around the part in view.
 * Show copies the list and SpawnFrom binds one card a frame; after SpawnDone, scrolling calls
 * RefreshOnScreen, which frees and binds cards through spare_. forms_ and shown_->Series have the
 * same length and order, with an empty handle where no card is bound, so they must change
 * together. TweenLeftVideoForms starts a removal and FinishRemoval completes it; the pool rests
 * while a spawn or a removal runs.
 */
#include "video/SeriesController.h"

#include <algorithm>
#include <cmath>

#include "framework/IDebugService.h"
#include "framework/IInternetConnection.h"
#include "framework/ui/PopupManager.h"
#include "platform/Camera.h"
#include "platform/Container.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/ScrollableArea.h"
#include "platform/Transform.h"
#include "platform/TweenEngine.h"
#include "platform/TweenShortcuts.h"
#include "platform/World.h"
#include "video/MainMenuConfig.h"
#include "video/PreviewInspector.h"
#include "video/SeasonController.h"
#include "video/Season.h"
#include "video/Series.h"
#include "video/SeriesForm.h"
#include "video/SeriesFormButtons.h"
#include "video/VideoManager.h"

namespace video {

namespace {
constexpr const char* kSpawnStep = "Spawn";
constexpr const char* kRemovalStep = "Removal";
constexpr const char* kInternetStep = "Internet";
constexpr int kFocusedAtStart = 5;
constexpr int kSlidingCards = 4;
}  // namespace

// Each card adds 7 units and the row 0.65 more, so 3 cards give 21.65. A negative count is taken
// as 0.
float SeriesController::ContentLength(int cards) { return (static_cast<float>(std::max(cards, 0)) * 700.0f + 65.0f) / 100.0f; }

// Gives a scroll value from 0 to 1. With 10 cards and room for 3 the span is 7, so index 5 gives
// about 0.71, and indexes past 7 stop at 1, the end of the strip.
float SeriesController::ScrollTarget(int index, int count, float visibleWidth) {
    // The whole list fits the screen: nothing to scroll (and no division by zero or a negative span).
    if (index < 0 || count <= 0 || !(count * kCardStep > visibleWidth)) return 0.0f;
    const float span = static_cast<float>(count) - visibleWidth / kCardStep;
    if (span <= 0) return 0.0f;
    return std::clamp(static_cast<float>(index) / span, 0.0f, 1.0f);
}

// The centre may fall one past the last card, and clamping the ends corrects that: 10 cards at
// position 1 with half 2 give 8 to 9. At 0.25 the centre is 2.5, rounded to 2, which gives 0 to 4.
SeriesController::FocusRange SeriesController::FocusRangeFor(int activeCount, float position, int half) {
    if (activeCount <= 0) return {};
    const int centre = static_cast<int>(std::nearbyint(static_cast<float>(activeCount) * position));  // half to even
    return {std::max(centre - half, 0), std::min(centre + half, activeCount - 1)};
}

void SeriesController::Inject(platform::Container& c) {
    _videoManager = &c.Resolve<VideoManager>();
    _internetConnection = c.TryResolve<framework::IInternetConnection>();
    _popupManager = c.TryResolve<framework::PopupManager>();
    _fileDownloader = c.TryResolve<framework::IFileDownloader>();
    _mmConfig = &c.Resolve<MainMenuConfig>();
    _diContainer = &c;
    _tweens = c.TryResolve<platform::TweenEngine>();
    _preferences = c.TryResolve<platform::IPreferenceStore>();
    _debug = c.TryResolve<framework::IDebugService>();
}

// Without a camera this is 0, and BoundRange and RefreshOnScreen then go by the scroll area's own
// length.
float SeriesController::VisibleWidth() const {
    if (!camera_) return 0;
    return camera_->ScreenExtents(GetWorld().GetScreen()).width;
}

void SeriesController::Start() {
    if (scroll_) {
        scroll_->SetVisibleAreaLength(VisibleWidth());
        scrolled_ = scroll_->OnScroll.Subscribe([this](platform::ScrollableArea&) { RefreshOnScreen(); });
    }
    StartInspector();
}

void SeriesController::OnEnable() {
    if (!_fileDownloader) return;
    downloadFailed_ = _fileDownloader->DownloadFailed().Subscribe(
        [this](const framework::FileDownloadRequestData& request, const framework::FileDownloadError& error) { OnDownloadFailed(request, error); });
}

void SeriesController::OnDisable() {
    downloadFailed_ = {};
    scrolled_ = {};
}

// The positions that should hold a card: those RefreshOnScreen counts as on screen, widened by
// kPoolMargin at both ends and cut to the list. Scrolled by 10 cards with 3 in view, that is 8 -
// kPoolMargin to 14 + kPoolMargin.
SeriesController::FocusRange SeriesController::BoundRange() const {
    const int count = shown_ ? static_cast<int>(shown_->Series.size()) : 0;
    if (count == 0) return {};
    const float offset = scroll_ ? scroll_->ContentOffset() : 0.0f;
    const float width = std::max(scroll_ ? scroll_->VisibleAreaLength() : 0.0f, VisibleWidth());
    const int first = static_cast<int>(std::floor(offset / kCardStep)) - 2 - kPoolMargin;
    const int last = static_cast<int>(std::ceil((offset + width) / kCardStep)) + 1 + kPoolMargin;
    return {std::clamp(first, 0, count - 1), std::clamp(last, -1, count - 1)};
}

void SeriesController::RefreshOnScreen() {
    if (!scroll_) return;
    // Past the spawn the pool follows the scroll: cards leaving the bound range are freed first, so the ones
    // coming in reuse them.
    if (!spawning_ && !removal_) {
        // During a spawn SpawnFrom does the binding, and during a removal the cards are between
        // slots, so the pool waits for both to end.
        const auto bound = BoundRange();
        for (std::size_t k = 0; k < forms_.size(); ++k) {
            const int i = static_cast<int>(k);
            if (forms_[k] && (i < bound.first || i > bound.last)) Unbind(k);
        }
        const bool online = _internetConnection && _internetConnection->IsInternetExists();
        for (int i = bound.first; i <= bound.last; ++i)
            if (!forms_[static_cast<std::size_t>(i)]) Bind(static_cast<std::size_t>(i), online, false);
    }
    // One card of margin on each side, so a card never pops in at the edge.
    const float offset = scroll_->ContentOffset();
    const float width = std::max(scroll_->VisibleAreaLength(), VisibleWidth());
    const int first = static_cast<int>(std::floor(offset / kCardStep)) - 2;
    const int last = static_cast<int>(std::ceil((offset + width) / kCardStep)) + 1;
    for (std::size_t k = 0; k < forms_.size(); ++k)
        if (auto* form = forms_[k].Get()) {
            const int i = static_cast<int>(k);
            form->SetOnScreen(i >= first && i <= last);
        }
}

// Takes the first spare card that still exists, or makes a new one, and places it at the index.
// Returns null when the index is outside the list or no card can be made, and the slot then stays
// as it was.
SeriesForm* SeriesController::Bind(std::size_t index, bool online, bool inFocus) {
    if (!shown_ || index >= shown_->Series.size() || index >= forms_.size()) return nullptr;
    SeriesForm* form = nullptr;
    while (!form && !spare_.empty()) {
        form = spare_.front().Get();
        spare_.erase(spare_.begin());
    }
    if (form) {
        form->GetGameObject().SetActive(true);
        form->ResetPicture();
    } else if (!(form = MakeCard())) {
        return nullptr;
    }
    forms_[index] = platform::Component::MakeHandle(*form);
    auto& object = form->GetGameObject();
    object.SetName("Card" + std::to_string(index));
    object.GetTransform().SetLocalPosition({kCardStep * static_cast<float>(index), 0, 0});
    // A reused card may have been stopped in the middle of a bounce, so its scale is set afresh.
    object.GetTransform().SetLocalScale({1, 1, 1});
    if (auto* load = form->GetParts().btnLoad) load->SetState(online);
    form->SetParams(shown_->Series[index], inFocus, SeasonIdOfPosition(shown_->Id));
    return form;
}

void SeriesController::Unbind(std::size_t index) {
    auto* form = forms_[index].Get();
    forms_[index] = {};
    if (!form) return;
    // A tween left running would go on moving or scaling the card after Bind gives it to another
    // position.
    if (_tweens) platform::KillTweens(*_tweens, form->GetGameObject());
    form->GetGameObject().SetActive(false);
    spare_.push_back(platform::Component::MakeHandle(*form));
}

void SeriesController::OnDownloadFailed(const framework::FileDownloadRequestData&, const framework::FileDownloadError& error) {
    // An aborted download is not reported to the user as an error.
    if (error.IsDownloadAborted() || !_popupManager) return;
    _popupManager->ShowPopup(framework::PopupId::PopupDownloadError);
}

// Runs the check once; InternetCheck calls this again at its end, which makes it repeat. After a
// StopAll on the steps it has to be started anew.
void SeriesController::StartInspector() { Steps().After(kInternetCheckPeriod, [this] { InternetCheck(); }, kInternetStep); }

void SeriesController::InternetCheck() {
    const bool online = _internetConnection && _internetConnection->IsInternetExists();
    const int active = ActiveFormsCount();
    for (int i = 0; i < active; ++i)
        if (auto* form = forms_[static_cast<std::size_t>(i)].Get(); form && form->GetParts().btnLoad) form->GetParts().btnLoad->SetState(online);
    StartInspector();
}

// With 3 of 20 cards spawned this is 3, and after the spawn it is 20, so loops over it also meet
// empty slots.
int SeriesController::ActiveFormsCount() const {
    // The positions of the list that have a place on the strip, bound to a card or not.
    if (spawning_) return spawned_;
    return shown_ ? static_cast<int>(shown_->Series.size()) : 0;
}

SeriesForm* SeriesController::MakeCard() {
    if (!_diContainer || !waypoint_) return nullptr;
    auto* object = _diContainer->InstantiatePrefab(cardTemplate_, waypoint_);
    auto* form = object ? object->GetComponent<SeriesForm>() : nullptr;
    if (form) {
        ++cardsMade_;
        form->SetControllers(seasonController_, this);
    }
    return form;
}

void SeriesController::Show(const PlayList& playList, bool isFirst, std::shared_ptr<Series> selectSeriesPos) {
    // A pending removal refers to a position in the old list, so it is settled before forms_ and
    // shown_ are replaced.
    FinishRemoval();
    // The cards bound so far are reused first and in their order, so position k takes the old card k; the
    // ones no position takes are switched off when the spawn ends.
    std::vector<platform::Handle<SeriesForm>> reused;
    for (auto& form : forms_)
        if (form) reused.push_back(form);
    spare_.insert(spare_.begin(), reused.begin(), reused.end());
    // The copy shares the episodes but not the list, so FinishRemoval can erase from it without
    // changing the season controller's lists.
    shown_ = std::make_shared<PlayList>(playList);
    forms_.assign(shown_->Series.size(), {});
    spawned_ = 0;
    if (scroll_) {
        scroll_->SetContentLength(ContentLength(static_cast<int>(playList.Series.size())));
        scroll_->SetValue(0);
    }
    if (blockSeasons_) blockSeasons_->SetActive(true);
    spawning_ = true;
    // A spawn still running for the former list would otherwise go on from its own index in the
    // new one.
    Steps().Stop(kSpawnStep);
    const bool online = _internetConnection && _internetConnection->IsInternetExists();
    // A later list slides the row away first: 0.1 s of movement and 0.25 s of rest, so its first
    // card comes after 0.35 s. The first list starts at once.
    if (!isFirst && waypoint_ && _tweens) {
        platform::MoveLocalY(*_tweens, *waypoint_, kRowHiddenY, 0.1);
        Steps().After(0.1 + 0.25, [this, online, selectSeriesPos] { SpawnFrom(0, online, selectSeriesPos); }, kSpawnStep);
    } else {
        SpawnFrom(0, online, std::move(selectSeriesPos));
    }
}

// Binds position i and leaves i + 1 to the next step. An empty list, the end of the bound range
// and a failed Bind all lead to SpawnDone, which has to run because it lifts the block set by
// Show.
void SeriesController::SpawnFrom(std::size_t i, bool online, std::shared_ptr<Series> selectSeriesPos) {
    const auto list = shown_;
    // The spawn fills the first screenful and its margin; the pool takes over from there.
    if (!list || list != shown_ || i >= list->Series.size() || static_cast<int>(i) > BoundRange().last) {
        SpawnDone(std::move(selectSeriesPos));
        return;
    }
    if (!Bind(i, online, static_cast<int>(i) < kFocusedAtStart)) {
        SpawnDone(std::move(selectSeriesPos));
        return;
    }
    spawned_ = static_cast<int>(i) + 1;
    RefreshOnScreen();
    // One card a frame, so the strip fills in while the menu stays responsive.
    Steps().EndOfFrame([this, i, online, selectSeriesPos] { SpawnFrom(i + 1, online, selectSeriesPos); }, kSpawnStep);
}

void SeriesController::SpawnDone(std::shared_ptr<Series> selectSeriesPos) {
    // Show left these cards switched on for reuse; the ones no position took are hidden now.
    for (auto& form : spare_)
        if (form) form->GetGameObject().SetActive(false);
    if (waypoint_) {
        if (_tweens) platform::MoveLocalY(*_tweens, *waypoint_, kRowY, 0.1);
        else {
            auto p = waypoint_->GetTransform().LocalPosition();
            waypoint_->GetTransform().SetLocalPosition({p.x, kRowY, p.z});
        }
    }
    // Cleared before the refresh, which leaves the pool alone while it is set.
    spawning_ = false;
    RefreshOnScreen();
    if (previewInspector_ && scroll_) previewInspector_->ReloadMemory(scroll_->Value());
    if (blockSeasons_) blockSeasons_->SetActive(false);
    if (selectSeriesPos) ScrollTo(*selectSeriesPos);
}

void SeriesController::ScrollTo(const Series& series) {
    // The index in the list shown: a search result or the watched episode may sit elsewhere in it than in its
    // season (or not be in it at all).
    int index = -1;
    // Compared by address, so the caller must pass the object the list shares, not a copy of it.
    if (shown_)
        for (std::size_t k = 0; k < shown_->Series.size(); ++k)
            if (shown_->Series[k].get() == &series) index = static_cast<int>(k);
    if (index < 0 || !scroll_) return;
    const int n = static_cast<int>(shown_->Series.size());
    const float target = ScrollTarget(index, n, VisibleWidth());
    // The wait is at least 0.1 s. A longer stored one applies once, as it is set back to 0 at the
    // end.
    const double wait = std::max(_preferences ? static_cast<double>(_preferences->GetFloat(kSelectWaitKey, 0)) : 0.0, 0.1);
    if (blockSeasonsButtons_) blockSeasonsButtons_->SetActive(true);
    auto finish = [this, index] {
        SelectSeries(index);
        if (blockSeasonsButtons_) blockSeasonsButtons_->SetActive(false);
    };
    if (_tweens) {
        auto* area = scroll_;
        // The tween may outlast the scroll area, so its callbacks go through a handle tested on
        // each use.
        auto handle = platform::Component::MakeHandle(*area);
        _tweens->To([handle] { return handle ? handle->Value() : 0.0f; }, [handle](float v) { if (handle) handle->SetValue(v); }, target, wait)
            .SetTarget(area)
            .OnComplete(finish);
    } else {
        scroll_->SetValue(target);
        finish();
    }
    if (_preferences) _preferences->SetFloat(kSelectWaitKey, 0);
}

void SeriesController::SelectSeries(int index) {
    if (index < 0 || index >= static_cast<int>(forms_.size()) || !_tweens) return;
    auto* form = forms_[static_cast<std::size_t>(index)].Get();
    if (!form) return;
    // An even number of yoyo passes brings the card back to the size it started with.
    platform::Scale(*_tweens, form->GetGameObject(), 1.04f, 0.25).SetLoops(4, platform::LoopType::Yoyo);
    if (_debug && form->GetSeries()) _debug->Log("SeriesController: bounce " + form->GetSeries()->ID);
}

void SeriesController::TweenLeftVideoForms(SeriesForm& form) {
    if (!form.GetGameObject().ActiveSelf()) return;
    // There is room for one removal at a time, and finishing it shifts the positions, so this
    // comes before the search for the card.
    FinishRemoval();
    const int active = ActiveFormsCount();
    int position = -1;
    for (int k = 0; k < active && k < static_cast<int>(forms_.size()); ++k)
        if (forms_[static_cast<std::size_t>(k)].Get() == &form) position = k;
    if (position < 0) return;
    if (blockScreen_) blockScreen_->SetActive(true);
    if (_tweens) platform::Scale(*_tweens, form.GetGameObject(), 0.0f, 0.25);
    const int d = position + 1;
    // Removing position 2 of 10 slides cards 3 to 6 and leaves t at 7; FinishRemoval moves the
    // cards from 7 on without a tween.
    int t = d;
    for (; t < active && t < d + kSlidingCards; ++t) {
        auto* next = forms_[static_cast<std::size_t>(t)].Get();
        if (!next) continue;
        next->SetFocus(true);
        const float to = next->GetGameObject().GetTransform().LocalPosition().x - kCardStep;
        if (_tweens) platform::MoveLocalX(*_tweens, next->GetGameObject(), to, 0.45);
    }
    removal_ = Removal{t, position};
    if (scroll_ && _tweens) {
        auto handle = platform::Component::MakeHandle(*scroll_);
        _tweens->To([handle] { return handle ? handle->ContentLength() : 0.0f; },
                    [handle](float v) { if (handle) handle->SetContentLength(v); }, ContentLength(active - 1), 0.5)
            .SetTarget(scroll_);
    }
    // Waits as long as the longest tween, the 0.5 s change of the content length.
    Steps().After(0.5, [this] { FinishRemoval(); }, kRemovalStep);
}

void SeriesController::FinishRemoval() {
    if (!removal_) return;
    const auto removal = *removal_;
    // Cleared early, because SelectSeason below calls back into this method and RefreshOnScreen
    // skips the pool while a removal is set.
    removal_.reset();
    Steps().Stop(kRemovalStep);
    const int active = ActiveFormsCount();
    if (_tweens)
        for (int k = removal.removed + 1; k < active && k < static_cast<int>(forms_.size()); ++k)
            if (auto* f = forms_[static_cast<std::size_t>(k)].Get()) platform::KillTweens(*_tweens, f->GetGameObject(), true);
    // The sliding cards end at their slots; the rest jump there at once.
    for (int k = removal.teleportFrom; k < active && k < static_cast<int>(forms_.size()); ++k) {
        auto* f = forms_[static_cast<std::size_t>(k)].Get();
        if (!f) continue;
        // Positions still count the removed card here, so card k belongs at slot k - 1: card 7
        // goes to slot 6.
        f->GetGameObject().GetTransform().SetLocalPosition({kCardStep * static_cast<float>(k - 1), 0, 0});
    }
    if (removal.removed < static_cast<int>(forms_.size())) {
        if (auto* gone = forms_[static_cast<std::size_t>(removal.removed)].Get()) {
            if (_tweens) platform::KillTweens(*_tweens, gone->GetGameObject());
            // The removed card is destroyed and does not return to spare_.
            gone->GetGameObject().Destroy();
        }
        forms_.erase(forms_.begin() + removal.removed);
    }
    if (shown_ && removal.removed < static_cast<int>(shown_->Series.size())) shown_->Series.erase(shown_->Series.begin() + removal.removed);
    // active was read before the erase, hence the minus one.
    if (scroll_) scroll_->SetContentLength(ContentLength(std::max(active - 1, 0)));
    if (blockScreen_) blockScreen_->SetActive(false);
    RefreshOnScreen();
    if (previewInspector_ && scroll_) previewInspector_->ReloadMemory(scroll_->Value());
    // An emptied list does not stay open: downloads give way to the newest list, and likes to
    // season 0 through SetVisLikeButton once no like is left.
    if (ActiveFormsCount() == 0 && seasonController_) {
        seasonController_->SetVisLikeButton();
        if (_mmConfig->SelectedSeasonIndex == SeasonId::DownloadList)
            seasonController_->SelectSeason(static_cast<int>(SeasonId::NewList), false, nullptr);
    }
}

}  // namespace video
