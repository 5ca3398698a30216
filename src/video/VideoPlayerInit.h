#pragma once
// The player scene's start: finds the episode the menu (or the previous episode) chose, picks the complete
// cached file or else the stream, opens it paused in the scene's video player, hands the episode to the
// controls, and shows the loading look until the video can play; then the title flies off and the episode
// starts. The scene loads anew for every episode, so this runs once per episode.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/VideoPlayer.h"

namespace platform {
struct AppSettings;
class GameObject;
class TextLabel;
class TweenEngine;
}  // namespace platform
namespace framework {
class DeviceInfo;
class IDebugService;
class ILocalizationController;
class LevelChanger;
}  // namespace framework

namespace video {

class DownloadManager;
struct LanguagePack;
class MainMenuConfig;
class Series;
class VideoConfig;
class VideoManager;
class VideoPlayerNavigator;

struct ChosenVideoSource {
    std::string source;
    platform::VideoSource kind = platform::VideoSource::Address;
    friend bool operator==(const ChosenVideoSource&, const ChosenVideoSource&) = default;
};

// A file plays only when it is complete, exactly its expected size (`missingBytes` 0); anything else
// streams. None when the choice has no safe path or address.
[[nodiscard]] std::optional<ChosenVideoSource> ChooseVideoSource(std::uint64_t missingBytes, const std::optional<std::string>& file,
                                                                 const std::optional<std::string>& address);

// The episode of the pack with that id: the first one in each season, a later season's winning.
[[nodiscard]] std::shared_ptr<Series> FindEpisodeInPack(const LanguagePack& pack, std::string_view id);

class VideoPlayerInit : public platform::Component {
public:
    static constexpr double kFirstLoadCheck = 1.0;
    static constexpr double kLoadCheckPeriod = 0.25;
    static constexpr double kPlayDelay = 0.1;
    static constexpr double kTitleTime = 1.0;
    static constexpr float kTitleFlightY = 6.6f;
    static constexpr const char* kWaitStep = "WaitForLoad";

    // The scene's parts, set by the scene.
    struct Parts {
        platform::VideoPlayer* mediaPlayer = nullptr;
        VideoPlayerNavigator* videoPlayerNavigator = nullptr;
        platform::GameObject* loadingIcon = nullptr;
        platform::GameObject* background = nullptr;
        platform::GameObject* loadingIconRot = nullptr;
        platform::GameObject* videoCanvas = nullptr;
        platform::TextLabel* tmpSeriesName = nullptr;
        platform::GameObject* loadingText = nullptr;
        platform::GameObject* navigatorButtons = nullptr;
    };

    void Inject(platform::Container& container) override;
    void SetParts(const Parts& parts) { parts_ = parts; }

    [[nodiscard]] const std::shared_ptr<Series>& GetSeries() const { return series_; }
    [[nodiscard]] const std::optional<ChosenVideoSource>& Source() const { return source_; }

    void LoadingSetActive(bool state);

protected:
    void Start() override;

private:
    void WaitForLoad(double delay);
    void Play();
    void LoadingIconRotate();
    [[nodiscard]] std::shared_ptr<Series> FindEpisode() const;
    void Log(std::string_view line) const;

    VideoConfig* _videoCfg = nullptr;
    framework::DeviceInfo* _deviceInfo = nullptr;
    framework::ILocalizationController* _localizationController = nullptr;
    DownloadManager* _downloadManager = nullptr;
    VideoManager* _videoManager = nullptr;
    MainMenuConfig* _mmConfig = nullptr;
    platform::AppSettings* _settings = nullptr;
    platform::TweenEngine* _tweens = nullptr;
    framework::LevelChanger* _levelChanger = nullptr;
    framework::IDebugService* _debug = nullptr;

    Parts parts_;
    platform::Handle<platform::VideoPlayer> player_;
    std::shared_ptr<Series> series_;
    std::optional<ChosenVideoSource> source_;
};

}  // namespace video
