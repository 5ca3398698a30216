#pragma once
// The player scene's controls after the start: the group of buttons that a tap shows and that hides itself,
// the progress and buffer bars, pause, play, replay, like, seeking, the continuation to the next episode of
// the playlist the child started from, leaving for the menu, the watcher that pauses for popups and for a
// stream without internet, and the rate popup that the second exit from the player ever shows.
//
// Every timed step runs once per episode, whichever of the scene's start and the episode's hand-over comes
// first. An exit is decided once: while a popup is open, while the rate popup waits for its answer and once
// a scene change was asked for, the ways out do nothing.

#include <functional>
#include <memory>
#include <string_view>

#include "framework/LevelId.h"
#include "framework/ui/PopupId.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "video/SeasonId.h"

namespace platform {
class EngineLog;
class GameObject;
class Input;
class IPreferenceStore;
class ProgressBar;
class TweenEngine;
class VideoPlayer;
}  // namespace platform
namespace framework {
class Dialog;
class IBackButtonListiner;
class IDebugService;
class IInternetConnection;
class LevelChanger;
class PopupManager;
}  // namespace framework

namespace video {

class DownloadManager;
struct LanguagePack;
class MainMenuConfig;
class Series;
class VideoConfig;
class VideoManager;

// The episode after `playing` in the pack, in season and episode order, that is not a cross-promotion entry
// and that `qualifies`; none when there is no such episode (or `playing` is not in the pack).
[[nodiscard]] std::shared_ptr<Series> NextEpisode(const LanguagePack& pack, const Series& playing,
                                                  const std::function<bool(const Series&)>& qualifies);

class VideoPlayerNavigator : public platform::Component {
public:
    static constexpr std::string_view kObjectName = "VP_Navigator";
    static constexpr std::string_view kVideoCycleKey = "VideoCycle";
    static constexpr std::string_view kRateRequestedKey = "RateRequest.Requested";
    static constexpr std::string_view kPushRequestedKey = "PushRequest.Requested";
    static constexpr std::string_view kSelectWaitKey = "SelectWait";

    static constexpr double kProgressPeriod = 0.1;
    static constexpr double kHideDelay = 5.0;
    static constexpr double kPositionPeriod = 2.6;
    // Each pass of the watcher waits this long, checks, and waits as long again.
    static constexpr double kWatchHalfPass = 2.0;
    static constexpr double kModalPoll = 0.1;
    static constexpr double kRateAnswerDelay = 0.5;
    static constexpr double kPauseAgainDelay = 0.1;
    static constexpr float kPulseScale = 1.25f;
    static constexpr double kPulseTime = 1.25;

    static constexpr const char* kProgressStep = "ProgressbarInspector";
    static constexpr const char* kHideStep = "CloseNavigator";
    static constexpr const char* kPositionStep = "TimeController";
    static constexpr const char* kWatcherStep = "InternetInspector";
    static constexpr const char* kRateWatcherStep = "ModalWatcherPermissionPush";
    static constexpr const char* kNoInternetWatcherStep = "ModalWatcherNoInternet";

    // The scene's parts, set by the scene.
    struct Parts {
        platform::VideoPlayer* mediaPlayer = nullptr;
        platform::GameObject* btnsNavigator = nullptr;
        platform::GameObject* btnPlay = nullptr;
        platform::GameObject* btnPause = nullptr;
        platform::GameObject* btnNext = nullptr;
        platform::GameObject* btnLike = nullptr;
        platform::GameObject* btnDisLike = nullptr;
        platform::ProgressBar* progressBar = nullptr;
        platform::ProgressBar* progressBarBuffer = nullptr;
        platform::GameObject* loadScreen = nullptr;
    };

    void Inject(platform::Container& container) override;
    void SetParts(const Parts& parts);
    [[nodiscard]] const Parts& GetParts() const { return parts_; }

    // The episode to play, handed over once by the scene's start.
    void SetParams(std::shared_ptr<Series> series);
    [[nodiscard]] const std::shared_ptr<Series>& GetSeries() const { return series_; }
    [[nodiscard]] platform::VideoPlayer* MediaPlayer() const { return player_.Get(); }

    void OnTap();
    void VideoPause();
    void VideoPauseFromPopup();
    void VideoPlay();
    void VideoReplay();
    void VideoNext();
    void VideoBack();
    void AddToLikeList();
    void DeleteFromLikeList();
    // Leaves for the episode (the scene loads anew for it).
    void PlayVideo(const std::shared_ptr<Series>& series);
    // The auto-hide, the bars and the position step start over.
    void RestratCoroutines();
    // Counts the exit; true when the rate popup is shown, whose answer then loads `target`.
    bool NeedToShowPopup(framework::LevelId target);
    void ShowIfNeedPermissionPopup(framework::LevelId target, framework::PopupId popup);

    // The playlist's rule for continuing: whether `series` may follow in the playlist `playlist`.
    [[nodiscard]] bool Qualifies(const Series& series, SeasonId playlist) const;
    // An exit has been decided (the rate popup waits, or a scene change was asked for).
    [[nodiscard]] bool IsLeaving() const { return leaving_ || rateFlowPending_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void StartProgressStep();
    void StartHideStep();
    void StartPositionStep();
    void StartWatcher();
    void WatchPass();
    void ProgressbarInspector();
    void TimeController();
    void ModalWatcherNoInternet();
    void ModalWatcherPermissionPush(framework::LevelId target);
    void PulseNext();
    // The scene change itself, once.
    void Leave(framework::LevelId target);
    // The back way out, without asking whether a popup is open.
    void LeaveForMenu();
    [[nodiscard]] bool AnyPopupOpen() const;
    [[nodiscard]] bool Online() const;
    [[nodiscard]] double CurrentSeconds() const;
    [[nodiscard]] bool Streaming() const;
    void Log(std::string_view line) const;

    framework::IInternetConnection* _internetConnection = nullptr;
    DownloadManager* _downloadManager = nullptr;
    VideoManager* _videoManager = nullptr;
    VideoConfig* _videoCfg = nullptr;
    framework::LevelChanger* _levelChanger = nullptr;
    framework::Dialog* _dialog = nullptr;
    framework::PopupManager* _popupManager = nullptr;
    MainMenuConfig* _mmConfig = nullptr;
    platform::IPreferenceStore* _preferences = nullptr;
    platform::TweenEngine* _tweens = nullptr;
    platform::Input* _input = nullptr;
    // The cross-promotion canvas, when the services SDK is installed: it takes the back key first.
    framework::IBackButtonListiner* _crosspromoAdView = nullptr;
    platform::EngineLog* _engineLog = nullptr;
    framework::IDebugService* _debug = nullptr;

    Parts parts_;
    platform::Handle<platform::VideoPlayer> player_;
    std::shared_ptr<Series> series_;
    double _showBtnBackTime = 0;
    platform::Vec3 nextScale_{1, 1, 1};
    bool rateFlowPending_ = false;
    bool leaving_ = false;
};

}  // namespace video
