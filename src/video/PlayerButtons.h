#pragma once
// The player's controls; each holds its navigator and forwards to it. The next and back buttons play the
// click sound themselves and act a moment later; the like buttons replace the click handling (liking plays
// its own sound).
#include <optional>

#include "framework/ui/AbstractButton.h"

namespace platform {
class Input;
class ProgressBar;
class Screen;
class VideoPlayer;
}  // namespace platform
namespace framework {
class SoundManager;
}

namespace video {

class VideoPlayerNavigator;

// Where a tap at `fraction` of the screen's width seeks to, in milliseconds: anywhere in a local file; in a
// stream only inside the buffered part (a hundredth short of its end). None when the tap does not seek.
[[nodiscard]] std::optional<double> SeekTargetMs(double fraction, double bufferingProgress, bool isLocal, double durationMs);

class PlayerButton : public framework::AbstractButton {
public:
    void SetNavigator(VideoPlayerNavigator* navigator) { _navigator = navigator; }

protected:
    VideoPlayerNavigator* _navigator = nullptr;
};

// The whole video surface.
class TouchArea : public PlayerButton {
protected:
    void ButtonAction() override;
};

class ButtonPause : public PlayerButton {
protected:
    void ButtonAction() override;
};

class ButtonPlay : public PlayerButton {
protected:
    void ButtonAction() override;
};

class ButtonReplay : public PlayerButton {
protected:
    void ButtonAction() override;
};

// The progress bar: a tap seeks to where it lands across the screen.
class SetVideoPosition : public PlayerButton {
public:
    static constexpr double kLockTime = 1.0;
    static constexpr const char* kLockStep = "FakeLoading";

    void Inject(platform::Container& container) override;
    void SetParts(platform::VideoPlayer* mediaPlayer, platform::ProgressBar* bufferBar) {
        _mediaPlayer = mediaPlayer;
        _pbBuffer = bufferBar;
    }
    [[nodiscard]] bool IsLocked() const { return _isFakeLoading; }

protected:
    void ButtonAction() override;

private:
    platform::VideoPlayer* _mediaPlayer = nullptr;
    platform::ProgressBar* _pbBuffer = nullptr;
    platform::Input* _input = nullptr;
    platform::Screen* _screen = nullptr;
    bool _isFakeLoading = false;
};

// Plays the click itself and acts a tenth of a second later.
class DelayedPlayerButton : public PlayerButton {
public:
    static constexpr double kDelay = 0.1;
    void Inject(platform::Container& container) override;

protected:
    void Action() override;
    virtual void Act() = 0;

private:
    framework::SoundManager* _sndManager = nullptr;
};

class ButtonNext : public DelayedPlayerButton {
protected:
    void Act() override;
};

class ButtonBack : public DelayedPlayerButton {
protected:
    void Act() override;
};

class ButtonAddToLikeList : public PlayerButton {
protected:
    void Action() override;
};

class ButtonDeleteFromLikeList : public PlayerButton {
protected:
    void Action() override;
};

}  // namespace video
