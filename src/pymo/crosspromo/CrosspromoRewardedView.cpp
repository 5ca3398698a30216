/*
 * Plays a rewarded video under a locked close button and then hands over to the end screen. Show
 * opens the file and starts the countdown, and Update polls the player frame by frame to start
 * playback and notice its end or failure. Countdown and playback run independently: the countdown
 * only unlocks closing, while the video's end leads to the end screen even if time is left. Inject
 * and SetParts must come before Show; a missing part is tolerated, and without a player the end
 * screen comes straight away.
 */
#include "pymo/crosspromo/CrosspromoRewardedView.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>

#include "framework/DebugServiceTagConsts.h"
#include "framework/IDebugService.h"
#include "platform/BuildInfo.h"
#include "platform/Color.h"
#include "platform/Container.h"
#include "platform/GameObject.h"
#include "platform/ResourceStore.h"
#include "platform/TextLabel.h"
#include "platform/TweenEngine.h"
#include "platform/VideoPlayer.h"
#include "pymo/crosspromo/CrosspromoActionButton.h"
#include "pymo/crosspromo/CrosspromoAdsViewController.h"

namespace pymo::crosspromo {

void CrosspromoRewardedView::Inject(platform::Container& container) {
    AbstractAdTypeView::Inject(container);
    _debugService = container.TryResolve<framework::IDebugService>();
    _resources = container.TryResolve<platform::ResourceStore>();
    _wallClock = container.TryResolve<platform::IWallClock>();
    // Falls back to the view's own clock, so the pause code can use the pointer without a check.
    if (!_wallClock) _wallClock = &_systemClock;
    if (auto* build = container.TryResolve<platform::BuildInfo>()) _debugBuild = build->isDebugBuild;
}

// Parts are kept as handles because scene objects can be destroyed before the view; a null part
// becomes an empty handle.
void CrosspromoRewardedView::SetParts(const Parts& parts) {
    _videoImage = parts.videoImage ? parts.videoImage->GetHandle() : platform::Handle<platform::GameObject>();
    _videoPlayer = parts.videoPlayer ? MakeHandle(*parts.videoPlayer) : platform::Handle<platform::VideoPlayer>();
    _closeVideoButton = parts.closeVideoButton ? MakeHandle(*parts.closeVideoButton) : platform::Handle<CrosspromoActionButton>();
    _videoTimerLabel = parts.videoTimerLabel ? MakeHandle(*parts.videoTimerLabel) : platform::Handle<platform::TextLabel>();
    if (auto* close = parts.closeVideoButton) close->SetAction([handle = MakeHandle(*this)] {
            if (auto* view = handle.Get()) view->ShowEndScreen();
        });
}

CrosspromoActionButton* CrosspromoRewardedView::CloseButton() const { return _closeVideoButton.Get(); }

void CrosspromoRewardedView::Show(const CrosspromoShowArguments& arguments) {
    AbstractAdTypeView::Show(arguments);
    _sprite = arguments.Picture;
    _description = arguments.Description;
    std::string file;
    // A cached video is already a file path, while a bundled one is a resource name that the store
    // has to turn into a path. If neither gives a file, the end screen follows.
    if (arguments.VideoFromCache) {
        file = arguments.Video;
    } else if (!arguments.Video.empty() && _resources) {
        if (auto path = _resources->FilePath(arguments.Video)) file = path->string();
    }
    auto* player = _videoPlayer.Get();
    if (file.empty() || !player) {
        ShowEndScreen();
        return;
    }
    // The picture stays hidden until the player is ready, and auto start is off because Update
    // starts playback at that moment.
    if (auto* image = _videoImage.Get()) image->SetActive(false);
    _listening = true;
    _prepared = false;
    player->SetAutoStart(false);
    player->Open(file, platform::VideoSource::LocalFile);
    // Starts now, not with the first frame of video, so slow opening does not lengthen the lock.
    StartTimer(_debugBuild ? kDebugCountdownSeconds : kCountdownSeconds);
}

void CrosspromoRewardedView::Update() {
    if (!_listening) return;
    auto* player = _videoPlayer.Get();
    if (!player) return;
    // Checked before the prepared flag, so it catches a file that never opens as well as one that
    // breaks while playing.
    if (player->HasFailed()) {
        Log("PYMO Rewarded video error: the video cannot be played");
        ShowEndScreen();
        return;
    }
    if (!_prepared) {
        if (!player->CanPlay()) return;
        _prepared = true;
        if (auto* image = _videoImage.Get()) image->SetActive(true);
        player->Play();
        // Leaves the question of whether the video has finished to a later frame.
        return;
    }
    if (player->IsFinished()) {
        Log("PYMO Rewarded video ended:");
        ShowEndScreen();
    }
}

void CrosspromoRewardedView::StartTimer(float seconds) {
    SetTimerText(seconds);
    if (auto* close = CloseButton()) close->SetInteractable(false);
    _backButtonEnabled = false;
    // The old countdown must stop first, or two tweens would write the same value and the earlier
    // one could unlock the button too soon.
    _timerTween.Kill();
    _currentTimerValue = seconds;
    // With no tween engine nothing would ever unlock the button, so it is unlocked at once.
    if (!_tweens || seconds <= 0) {
        EnableClose();
        return;
    }
    auto handle = MakeHandle(*this);
    // Runs from `seconds` to 0 in `seconds` with linear easing, so the value is always the time
    // left, which the pause code relies on.
    _timerTween = _tweens->Value(seconds, 0, seconds, [handle](float value) {
                              if (auto* view = handle.Get()) {
                                  view->_currentTimerValue = value;
                                  view->SetTimerText(value);
                              }
                          })
                      .SetEase(platform::Ease::Linear)
                      .SetLiveness(weak_from_this())
                      .OnComplete([handle] {
                          if (auto* view = handle.Get()) view->EnableClose();
                      });
}

void CrosspromoRewardedView::SetTimerText(float seconds) {
    // Rounded to the nearest second with two digits: 29.6 shows "30", 4.4 shows "04" and 0.3 shows
    // "00".
    if (auto* label = _videoTimerLabel.Get()) label->SetText(fmt::format("{:02}", std::lround(std::max(seconds, 0.0f))));
}

void CrosspromoRewardedView::EnableClose() {
    _currentTimerValue = 0;
    if (auto* close = CloseButton()) close->SetInteractable(true);
    _backButtonEnabled = true;
    if (auto* label = _videoTimerLabel.Get()) label->SetText("X");
}

void CrosspromoRewardedView::StopListening() {
    _listening = false;
    _prepared = false;
    if (auto* player = _videoPlayer.Get()) player->Pause();
}

void CrosspromoRewardedView::ShowEndScreen() {
    // Clears the listening flag first, so Update cannot bring up the end screen a second time.
    StopListening();
    // With the tween dead, a later pause no longer counts as a countdown, and the close button is
    // not touched again.
    _timerTween.Kill();
    if (auto* image = _videoImage.Get()) image->SetActive(false);
    // Out of sight without a hide event: the rewarded ad closes only with its end screen.
    GetGameObject().SetActive(false);
    auto* controller = Controller();
    if (!controller) return;
    auto handle = MakeHandle(*this);
    // The end screen's buttons act on this view although it is inactive: the first callback passes
    // on the click, the second ends the ad through Hide.
    controller->ShowBigIcon(
        _sprite, _description,
        [handle] {
            if (auto* view = handle.Get()) view->Click();
        },
        [handle] {
            if (auto* view = handle.Get()) view->Hide();
        });
}

void CrosspromoRewardedView::OnApplicationPause(bool paused) {
    if (paused) {
        // The countdown runs on the wall clock: it waits here and is worked out again on return.
        if (!IsCountingDown()) return;
        _timerTween.Kill();
        _appPauseStartTime = _wallClock->Now();
        return;
    }
    // No start time means that no countdown was running when the app was paused.
    if (!_appPauseStartTime) return;
    const double away = std::chrono::duration<double>(_wallClock->Now() - *_appPauseStartTime).count();
    // Cleared so that a second resume cannot subtract the same absence again.
    _appPauseStartTime.reset();
    // With 20 s left, 8 s away restarts the countdown at 12, and 25 s away gives -5 and unlocks
    // the button. A clock set back meanwhile counts as no time away, so it cannot lengthen the
    // wait.
    const float remaining = _currentTimerValue - static_cast<float>(std::max(away, 0.0));
    if (remaining > 0)
        StartTimer(remaining);
    else
        EnableClose();
}

void CrosspromoRewardedView::OnDestroy() { _timerTween.Kill(); }

void CrosspromoRewardedView::Log(const std::string& line) const {
    if (_debugService) _debugService->Log(framework::DebugServiceTagConsts::ADS, line, platform::Color::Red());
}

}  // namespace pymo::crosspromo
