#pragma once
// The rewarded view: the promoted app's video under a countdown; the close button is locked until the
// countdown ends (30 s, 1 s in debug builds). The end of the video, an error, or the close button lead to
// the end screen, the big icon of the app with its description, whose close hides the rewarded ad.
// The countdown follows the wall clock: time spent in the background counts.

#include <memory>
#include <optional>
#include <string>

#include "platform/Handle.h"
#include "platform/Tween.h"
#include "platform/WallClock.h"
#include "pymo/crosspromo/CrosspromoAdViews.h"

namespace framework {
class IDebugService;
}

namespace platform {
class GameObject;
class ResourceStore;
class TextLabel;
class VideoPlayer;
struct BuildInfo;
}  // namespace platform

namespace pymo::crosspromo {

class CrosspromoActionButton;

class CrosspromoRewardedView final : public AbstractAdTypeView {
public:
    static constexpr float kCountdownSeconds = 30;
    static constexpr float kDebugCountdownSeconds = 1;

    struct Parts {
        platform::GameObject* videoImage = nullptr;  // where the player's picture shows
        platform::VideoPlayer* videoPlayer = nullptr;
        CrosspromoActionButton* closeVideoButton = nullptr;
        platform::TextLabel* videoTimerLabel = nullptr;
    };

    void Inject(platform::Container& container) override;
    // Scene data. The close button goes to the end screen.
    void SetParts(const Parts& parts);

    [[nodiscard]] AdType GetAdType() const override { return AdType::Rewarded; }
    void BackButtonAction() override { ShowEndScreen(); }
    void Show(const CrosspromoShowArguments& arguments) override;

    // The countdown from `seconds`: the close button locked, the label counting down, then "X".
    void StartTimer(float seconds);
    [[nodiscard]] float CurrentTimerValue() const { return _currentTimerValue; }
    [[nodiscard]] CrosspromoActionButton* CloseButton() const;
    [[nodiscard]] bool IsCountingDown() const { return _timerTween.IsAlive(); }
    [[nodiscard]] bool IsPlayingVideo() const { return _listening; }
    void ShowEndScreen();

protected:
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void StopListening();
    void SetTimerText(float seconds);
    void EnableClose();
    void Log(const std::string& line) const;

    framework::IDebugService* _debugService = nullptr;
    const platform::ResourceStore* _resources = nullptr;
    const platform::IWallClock* _wallClock = nullptr;
    platform::SystemWallClock _systemClock;
    bool _debugBuild = false;

    platform::Handle<platform::GameObject> _videoImage;
    platform::Handle<platform::VideoPlayer> _videoPlayer;
    platform::Handle<CrosspromoActionButton> _closeVideoButton;
    platform::Handle<platform::TextLabel> _videoTimerLabel;

    platform::Tween _timerTween;
    float _currentTimerValue = 0;
    std::optional<platform::WallTime> _appPauseStartTime;
    bool _listening = false;
    bool _prepared = false;
    std::shared_ptr<platform::Texture> _sprite;
    std::string _description;
};

}  // namespace pymo::crosspromo
