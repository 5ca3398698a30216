/*
 * Turns taps into calls on the navigator, each made only when a navigator has been set. A tap
 * enters through ButtonAction or, where a control takes over the whole click, through Action; the
 * delayed buttons then reach Act by a timed step. The progress bar differs: it works out a seek
 * target itself and talks to the media player directly.
 */
#include "video/PlayerButtons.h"

#include "framework/SoundManager.h"
#include "platform/Container.h"
#include "platform/Input.h"
#include "platform/ProgressBar.h"
#include "platform/Screen.h"
#include "platform/VideoPlayer.h"
#include "video/VideoPlayerNavigator.h"

namespace video {

namespace {
// Below the resolution of a tap, so a tap exactly at the limit counts as inside it.
constexpr double kEdge = 1e-4;
}  // namespace

// With half of a 60000 ms stream buffered the limit is 0.5 - 0.01 = 0.49: a tap at 0.49 seeks to
// 29400 ms, one at 0.495 gives none. A local file skips the test.
std::optional<double> SeekTargetMs(double fraction, double bufferingProgress, bool isLocal, double durationMs) {
    if (isLocal || fraction <= bufferingProgress - 0.01 + kEdge) return fraction * durationMs;
    return std::nullopt;
}

void TouchArea::ButtonAction() {
    if (_navigator) _navigator->OnTap();
}

void ButtonPause::ButtonAction() {
    if (_navigator) _navigator->VideoPause();
}

void ButtonPlay::ButtonAction() {
    if (_navigator) _navigator->VideoPlay();
}

void ButtonReplay::ButtonAction() {
    if (_navigator) _navigator->VideoReplay();
}

void SetVideoPosition::Inject(platform::Container& container) {
    PlayerButton::Inject(container);
    _input = container.TryResolve<platform::Input>();
    _screen = container.TryResolve<platform::Screen>();
}

void SetVideoPosition::ButtonAction() {
    if (_isFakeLoading) return;
    // The lock is taken before the parts are checked, so a tap that cannot seek also blocks
    // further taps for kLockTime.
    _isFakeLoading = true;
    Steps().After(kLockTime, [this] { _isFakeLoading = false; }, kLockStep);
    if (!_mediaPlayer || !_input || !_screen || _screen->Width() <= 0) return;
    const auto touch = _input->PrimaryTouch();
    const float x = touch ? touch->position.x : _input->PointerPosition().x;
    const double fraction = static_cast<double>(x) / _screen->Width();
    const double buffered = _mediaPlayer->BufferingProgress();
    // A refused target skips only the seek; the buffer bar and the navigator are still updated
    // below.
    if (auto target = SeekTargetMs(fraction, buffered, _mediaPlayer->IsLocal(), _mediaPlayer->DurationMs())) _mediaPlayer->Seek(*target);
    if (_pbBuffer) _pbBuffer->SetValue(static_cast<float>(buffered));
    if (_navigator) _navigator->RestratCoroutines();
}

void DelayedPlayerButton::Inject(platform::Container& container) {
    PlayerButton::Inject(container);
    _sndManager = container.TryResolve<framework::SoundManager>();
}

void DelayedPlayerButton::Action() {
    if (_sndManager) _sndManager->PlaySfx(kClickSound, "", {}, false, false);
    Steps().After(kDelay, [this] { Act(); });
}

void ButtonNext::Act() {
    if (_navigator) _navigator->VideoNext();
}

void ButtonBack::Act() {
    if (_navigator) _navigator->VideoBack();
}

void ButtonAddToLikeList::Action() {
    if (_navigator) _navigator->AddToLikeList();
}

void ButtonDeleteFromLikeList::Action() {
    if (_navigator) _navigator->DeleteFromLikeList();
}

}  // namespace video
