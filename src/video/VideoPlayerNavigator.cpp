/*
 * Drives the playback controls with named timed steps: one moves the bars, one hides the buttons,
 * one watches the position, and one looks for popups and a lost connection. User actions change
 * the player and the buttons, then restart the first three through RestratCoroutines. The ways out
 * meet in PlayVideo and LeaveForMenu, where NeedToShowPopup either hands the exit to the rate
 * popup or lets Leave load the scene. The steps share series_, player_ and the threshold
 * _showBtnBackTime, while leaving_ and rateFlowPending_ keep a second exit from starting. Inject
 * has to run before the episode is handed over, since SetParams uses the video manager at once.
 */
#include "video/VideoPlayerNavigator.h"

#include <string>

#include "framework/BackButtonController.h"
#include "framework/IBackButtonListiner.h"
#include "framework/IDebugService.h"
#include "framework/IInternetConnection.h"
#include "framework/LevelChanger.h"
#include "framework/ui/Dialog.h"
#include "framework/ui/PopupManager.h"
#include "platform/Container.h"
#include "platform/EngineLog.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/PreferenceStore.h"
#include "platform/ProgressBar.h"
#include "platform/Transform.h"
#include "platform/TweenEngine.h"
#include "platform/TweenShortcuts.h"
#include "platform/VideoPlayer.h"
#include "video/DownloadManager.h"
#include "video/LanguagePack.h"
#include "video/MainMenuConfig.h"
#include "video/Season.h"
#include "video/Series.h"
#include "video/VideoConfig.h"
#include "video/VideoManager.h"

namespace video {

using framework::LevelId;
using framework::ModalResult;
using framework::PopupId;

namespace {
// Accepts null, so a scene may leave out parts without each caller testing for them.
void Show(platform::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

// The playing episode is matched by address, not by ID, so a copy of it is not found and the
// result is null. The flag outlives the season loop, so the search runs on into later seasons:
// with seasons [A, B] and [promo, D], playing B gives D if it qualifies.
std::shared_ptr<Series> NextEpisode(const LanguagePack& pack, const Series& playing, const std::function<bool(const Series&)>& qualifies) {
    bool passed = false;
    for (const auto& season : pack.Seasons)
        for (const auto& series : season->Series) {
            if (series.get() == &playing) {
                passed = true;
                continue;
            }
            if (passed && !series->IsCrossPromo && qualifies(*series)) return series;
        }
    return nullptr;
}

// Services fetched with Resolve are used without a test later on. Those fetched with TryResolve
// may be null, so code that uses them has to check first or be reachable only after such a check.
void VideoPlayerNavigator::Inject(platform::Container& c) {
    _internetConnection = c.TryResolve<framework::IInternetConnection>();
    _downloadManager = &c.Resolve<DownloadManager>();
    _videoManager = &c.Resolve<VideoManager>();
    _videoCfg = &c.Resolve<VideoConfig>();
    _levelChanger = c.TryResolve<framework::LevelChanger>();
    _dialog = c.TryResolve<framework::Dialog>();
    _popupManager = c.TryResolve<framework::PopupManager>();
    _mmConfig = &c.Resolve<MainMenuConfig>();
    _preferences = &c.Resolve<platform::IPreferenceStore>();
    _tweens = c.TryResolve<platform::TweenEngine>();
    _input = c.TryResolve<platform::Input>();
    _crosspromoAdView = c.TryResolve<framework::IBackButtonListiner>(framework::BackButtonController::CrosspromoAdViewId);
    _engineLog = c.TryResolve<platform::EngineLog>();
    _debug = c.TryResolve<framework::IDebugService>();
}

void VideoPlayerNavigator::SetParts(const Parts& parts) {
    parts_ = parts;
    // The player is reached through this handle and tested at each use. The other parts stay raw
    // pointers and must outlive their use here.
    player_ = parts.mediaPlayer ? platform::Component::MakeHandle(*parts.mediaPlayer) : platform::Handle<platform::VideoPlayer>();
}

void VideoPlayerNavigator::Log(std::string_view line) const {
    if (_debug) _debug->Log("VideoPlayerNavigator: " + std::string(line));
}

bool VideoPlayerNavigator::AnyPopupOpen() const { return _popupManager && _popupManager->IsAnyPopupsOpened(); }
bool VideoPlayerNavigator::Online() const { return _internetConnection && _internetConnection->IsInternetExists(); }

// Milliseconds become seconds, so 12500 gives 12.5. Without a player the position counts as 0.
double VideoPlayerNavigator::CurrentSeconds() const {
    auto* player = player_.Get();
    return player ? player->CurrentTimeMs() / 1000.0 : 0.0;
}

// A result of 0 is what Qualifies accepts for the download list, so any other value means the
// episode has to come over the network.
bool VideoPlayerNavigator::Streaming() const { return series_ && _downloadManager->VerificationVideo(*series_) != 0; }

void VideoPlayerNavigator::Awake() {
    Show(parts_.btnsNavigator, false);
    // The scale set in the scene is kept as the base that PulseNext returns to.
    if (parts_.btnNext) nextScale_ = parts_.btnNext->GetTransform().LocalScale();
}

void VideoPlayerNavigator::Start() {
    Show(parts_.btnsNavigator, false);
    // Clears steps that SetParams may have started already; the position step and the watcher are
    // started afresh below.
    Steps().StopAll();
    StartProgressStep();
    StartHideStep();
    StartPositionStep();
    StartWatcher();
}

void VideoPlayerNavigator::SetParams(std::shared_ptr<Series> series) {
    series_ = std::move(series);
    if (!series_) return;
    // This one threshold decides when the buttons come up by themselves, when a tap can no longer
    // hide them and when the hide step stops hiding them.
    _showBtnBackTime = series_->NextButtonPushSeconds();
    // Started over, not added: the scene's start may have started them already.
    StartPositionStep();
    const bool liked = _videoManager->IsLiked(series_->ID);
    // Exactly one of the two buttons is shown, the one whose action is still open for this
    // episode.
    Show(parts_.btnLike, !liked);
    Show(parts_.btnDisLike, liked);
    StartWatcher();
}

void VideoPlayerNavigator::StartProgressStep() {
    // Stopping by name first keeps a single repeating step however often this is called.
    Steps().Stop(kProgressStep);
    Steps().Every(kProgressPeriod, [this] { ProgressbarInspector(); }, kProgressStep);
}

void VideoPlayerNavigator::StartHideStep() {
    Steps().Stop(kHideStep);
    Steps().After(kHideDelay, [this] {
        auto* player = player_.Get();
        // The conditions are read when the delay ends, not when it starts: a video paused in the
        // meantime, or one past the threshold, keeps its buttons.
        if (player && player->IsPlaying() && CurrentSeconds() <= _showBtnBackTime) Show(parts_.btnsNavigator, false);
    }, kHideStep);
}

void VideoPlayerNavigator::StartPositionStep() {
    Steps().Stop(kPositionStep);
    Steps().Every(kPositionPeriod, [this] { TimeController(); }, kPositionStep);
}

void VideoPlayerNavigator::StartWatcher() {
    Steps().Stop(kWatcherStep);
    // The first check comes after 2 s. WatchPass then waits twice that, so the checks fall at
    // about 2, 6 and 10 s.
    Steps().After(kWatchHalfPass, [this] { WatchPass(); }, kWatcherStep);
}

// The watcher is left out on purpose of this restart, so frequent taps cannot put off the check
// for popups and the connection.
void VideoPlayerNavigator::RestratCoroutines() {
    StartProgressStep();
    StartHideStep();
    StartPositionStep();
}

void VideoPlayerNavigator::ProgressbarInspector() {
    auto* player = player_.Get();
    if (!player) return;
    const double duration = player->DurationMs();
    // With no duration yet the division below has no meaning, so this tick is skipped.
    if (duration == 0) return;
    auto tweenTo = [this](platform::ProgressBar* bar, float value) {
        if (!bar) return;
        if (!_tweens) {
            bar->SetValue(value);
            return;
        }
        // The previous tween on the bar is ended first, so two of them never pull its value in
        // different directions.
        _tweens->KillTarget(bar);
        // The tween can outlast the bar, so its callbacks hold a handle and test it instead of
        // using the raw pointer.
        auto handle = platform::Component::MakeHandle(*bar);
        // The tween lasts exactly one tick, which turns the 0.1 s updates into a steady movement.
        _tweens->To([handle] { return handle ? handle->Value() : 0.0f; }, [handle](float v) { if (handle) handle->SetValue(v); }, value, kProgressPeriod)
            .SetEase(platform::Ease::Linear)
            .SetTarget(bar);
    };
    // The bar takes a fraction from 0 to 1: 30000 ms of 120000 ms gives 0.25.
    tweenTo(parts_.progressBar, static_cast<float>(player->CurrentTimeMs() / duration));
    // A local file has nothing left to load, so its buffer bar is simply full.
    if (player->IsLocal()) {
        if (parts_.progressBarBuffer) parts_.progressBarBuffer->SetValue(1);
    } else {
        tweenTo(parts_.progressBarBuffer, player->BufferingProgress());
    }
}

void VideoPlayerNavigator::TimeController() {
    // An exit under way or a popup's question is not to be answered by the clock.
    if (IsLeaving() || AnyPopupOpen()) return;
    if (CurrentSeconds() >= _showBtnBackTime) {
        Show(parts_.btnsNavigator, true);
        PulseNext();
    }
    auto* player = player_.Get();
    // The end is found by polling, so the next episode follows at the next tick and not at the
    // very moment the video ends.
    if (player && player->IsFinished()) VideoNext();
}

void VideoPlayerNavigator::PulseNext() {
    if (!parts_.btnNext || !_tweens) return;
    auto& transform = parts_.btnNext->GetTransform();
    // A pulse cut off halfway leaves the button enlarged. Without the reset below, the new pulse
    // would start from that size and return to it.
    platform::KillTweens(*_tweens, transform);
    transform.SetLocalScale(nextScale_);
    // The two loops go up to 1.25 times the size and back, 1.25 s each. The 2.5 s in total fit
    // within the 2.6 s between position ticks.
    platform::Scale(*_tweens, transform, nextScale_ * kPulseScale, kPulseTime)
        .SetLoops(2, platform::LoopType::Yoyo)
        .SetEase(platform::Ease::InOutSine);
}

void VideoPlayerNavigator::WatchPass() {
    if (AnyPopupOpen()) VideoPauseFromPopup();
    if (!Online() && Streaming()) {
        // Decided before ShowModal, because the popup shown there may itself count as open
        // afterwards. The pause below happens either way; only the question depends on this.
        const bool showed = !AnyPopupOpen() && _dialog;
        if (showed) _dialog->ShowModal(PopupId::PopupNoInternet);
        if (auto* player = player_.Get()) {
            player->SetAutoOpen(false);
            player->SetAutoStart(false);
        }
        VideoPause();
        if (showed) {
            Log("no internet for the stream; paused");
            // Returning after this schedules no further pass, so the watcher does not ask again
            // while its own question is open.
            Steps().Stop(kNoInternetWatcherStep);
            Steps().After(kModalPoll, [this] { ModalWatcherNoInternet(); }, kNoInternetWatcherStep);
            // The popup's answer decides from here on.
            return;
        }
        // Another popup is open: the question waits for a later pass.
    }
    // The rest of this pass, then the next pass's wait.
    Steps().After(2 * kWatchHalfPass, [this] { WatchPass(); }, kWatcherStep);
}

// Polls the answer every 0.1 s. The dialog needs no test here, since WatchPass starts this step
// only after showing a popup through it.
void VideoPlayerNavigator::ModalWatcherNoInternet() {
    switch (_dialog->ModalResult) {
    case ModalResult::None:
        Steps().After(kModalPoll, [this] { ModalWatcherNoInternet(); }, kNoInternetWatcherStep);
        return;
    case ModalResult::Ok:
        // The popup is still sliding out: its answer is the way back.
        LeaveForMenu();
        return;
    // Cancel ends the polling and leaves the video paused as WatchPass set it.
    case ModalResult::Cancel:
        return;
    }
}

// A pause by the viewer restarts the timed steps. VideoPauseFromPopup does not, so the watcher can
// repeat it on every pass without resetting them.
void VideoPlayerNavigator::VideoPause() {
    VideoPauseFromPopup();
    RestratCoroutines();
}

void VideoPlayerNavigator::VideoPauseFromPopup() {
    Show(parts_.btnPause, false);
    Show(parts_.btnPlay, true);
    if (auto* player = player_.Get()) player->Pause();
}

void VideoPlayerNavigator::VideoPlay() {
    Show(parts_.btnPause, true);
    Show(parts_.btnPlay, false);
    if (auto* player = player_.Get()) player->Play();
    RestratCoroutines();
}

void VideoPlayerNavigator::VideoReplay() {
    // Rewinding takes the position back below a positive threshold, so the hide step restarted at
    // the end can hide the buttons again.
    if (auto* player = player_.Get()) {
        player->Rewind();
        player->Play();
    }
    Show(parts_.btnPause, true);
    Show(parts_.btnPlay, false);
    RestratCoroutines();
}

void VideoPlayerNavigator::OnTap() {
    if (parts_.btnsNavigator) parts_.btnsNavigator->SetActive(!parts_.btnsNavigator->ActiveSelf());
    // Past the threshold the toggle above is overridden. Returning before the restart also leaves
    // the position step running, so taps cannot delay the check for the end of the video.
    if (CurrentSeconds() >= _showBtnBackTime) {
        // From the episode's next-button time on, the controls stay.
        Show(parts_.btnsNavigator, true);
        return;
    }
    RestratCoroutines();
}

void VideoPlayerNavigator::AddToLikeList() {
    if (!series_) return;
    _videoManager->AddLikeVideo(*series_);
    Show(parts_.btnLike, false);
    Show(parts_.btnDisLike, true);
    RestratCoroutines();
}

void VideoPlayerNavigator::DeleteFromLikeList() {
    if (!series_) return;
    _videoManager->DeleteLikeVideo(*series_);
    Show(parts_.btnLike, true);
    Show(parts_.btnDisLike, false);
    RestratCoroutines();
}

// The flag is ignored, so both going to the background and coming back pause the video. The second
// pause, 0.1 s later, stops a player that has resumed in between.
void VideoPlayerNavigator::OnApplicationPause(bool) {
    VideoPauseFromPopup();
    Steps().After(kPauseAgainDelay, [this] { VideoPauseFromPopup(); });
}

void VideoPlayerNavigator::Update() {
    if (!_input || !_input->BackKeyUp() || AnyPopupOpen()) return;
    // A full-screen cross-promotion view answers the back key itself (through the scene's back-key handler).
    if (_crosspromoAdView && _crosspromoAdView->ActivateForBackButton()) return;
    VideoBack();
}

// The three special lists filter episodes by a property, so continuing in the like list skips to
// the next liked episode in pack order. Any other negative value lets nothing follow.
bool VideoPlayerNavigator::Qualifies(const Series& series, SeasonId playlist) const {
    switch (playlist) {
    case SeasonId::NewList:
        return series.IsNew;
    case SeasonId::LikeList:
        return _videoManager->IsLiked(series.ID);
    case SeasonId::DownloadList:
        return _downloadManager->VerificationVideo(series) == 0;
    default:
        // A season: any episode, into the following seasons too.
        return static_cast<int>(playlist) >= 0;
    }
}

void VideoPlayerNavigator::VideoNext() {
    if (!series_) return;
    // The episode's own pack comes first, because NextEpisode finds nothing unless the pack holds
    // this very object. The current pack is only the fallback.
    const LanguagePack* pack = _videoManager->PackOf(*series_);
    if (!pack) pack = _videoManager->CurrentPack();
    const SeasonId playlist = _mmConfig->SelectedSeasonIndex;
    std::shared_ptr<Series> next;
    if (pack) next = NextEpisode(*pack, *series_, [this, playlist](const Series& s) { return Qualifies(s, playlist); });
    if (next) {
        PlayVideo(next);
        return;
    }
    // With no following episode the player goes back to the menu, unless a popup is open.
    VideoBack();
}

void VideoPlayerNavigator::PlayVideo(const std::shared_ptr<Series>& series) {
    if (!series || AnyPopupOpen() || IsLeaving()) return;
    // Stored before the exit is split, because the scene may be loaded later, from the rate
    // popup's polling.
    _mmConfig->WathcedSeriesId = series->ID;
    Log("next " + series->ID);
    // True means the popup's flow loads the target itself, so calling Leave here as well would
    // load it twice.
    if (NeedToShowPopup(LevelId::VideoPlayer)) return;
    Leave(LevelId::VideoPlayer);
}

void VideoPlayerNavigator::VideoBack() {
    if (AnyPopupOpen()) return;
    LeaveForMenu();
}

void VideoPlayerNavigator::LeaveForMenu() {
    // Tested before NeedToShowPopup, so that repeated requests do not count one exit several
    // times.
    if (IsLeaving()) return;
    _preferences->SetFloat(kSelectWaitKey, 1.0f);
    if (series_) _mmConfig->WathcedSeriesId = series_->ID;
    Log("back to the menu");
    if (NeedToShowPopup(LevelId::MainMenu)) return;
    Leave(LevelId::MainMenu);
}

void VideoPlayerNavigator::Leave(LevelId target) {
    // Nothing in this class clears the flag again: once a load is requested, this component takes
    // no other way out.
    leaving_ = true;
    Show(parts_.loadScreen, true);
    if (_levelChanger) _levelChanger->StartLoadLevel(target, false);
}

// The test uses the count from before the increment. Starting at 0, the first exit reads 0 and
// stores 1, the second reads 1 and may show the popup, and the third reads 2. An offline second
// exit therefore uses up the chance.
bool VideoPlayerNavigator::NeedToShowPopup(LevelId target) {
    _preferences->SetInt(kPushRequestedKey, 1);
    const int cycle = _preferences->GetInt(kVideoCycleKey);
    const int rated = _preferences->GetInt(kRateRequestedKey);
    _preferences->SetInt(kVideoCycleKey, cycle + 1);
    if (cycle == 1 && rated == 0 && Online()) {
        ShowIfNeedPermissionPopup(target, PopupId::PopupRate);
        return true;
    }
    return false;
}

void VideoPlayerNavigator::ShowIfNeedPermissionPopup(LevelId target, PopupId popup) {
    // From here IsLeaving holds, which blocks the other exits and the position step while the
    // popup waits.
    rateFlowPending_ = true;
    if (_engineLog) _engineLog->Info("QUELLOR: VideoCycle = " + std::to_string(_preferences->GetInt(kVideoCycleKey)));
    if (auto* player = player_.Get()) {
        player->Pause();
        player->SetAutoStart(false);
        player->SetAutoOpen(false);
    }
    if (_engineLog) _engineLog->Info("QUELLOR: ShowPopup: RATE");
    // Without a dialog no answer could ever arrive, so the scene changes at once. NeedToShowPopup
    // still returns true, which keeps its caller from leaving a second time.
    if (!_dialog) {
        Leave(target);
        return;
    }
    _dialog->ShowModal(popup);
    Steps().Stop(kRateWatcherStep);
    // The target is captured by value, as the polling goes on long after this call has returned.
    Steps().After(kModalPoll, [this, target] { ModalWatcherPermissionPush(target); }, kRateWatcherStep);
}

void VideoPlayerNavigator::ModalWatcherPermissionPush(LevelId target) {
    const ModalResult result = _dialog->ModalResult;
    if (result == ModalResult::None) {
        Steps().After(kModalPoll, [this, target] { ModalWatcherPermissionPush(target); }, kRateWatcherStep);
        return;
    }
    // Only Ok marks the rating as done, but every answer goes on to the target.
    if (result == ModalResult::Ok) _preferences->SetInt(kRateRequestedKey, 1);
    Show(parts_.loadScreen, true);
    // The wait gives the loading screen half a second before the load begins. The step reuses the
    // polling's name, so stopping that name cancels either stage.
    Steps().After(kRateAnswerDelay, [this, target] {
        leaving_ = true;
        if (_levelChanger) _levelChanger->StartLoadLevel(target, false);
    }, kRateWatcherStep);
}

}  // namespace video
