/*
 * Runs the start of playback as a chain: Start picks the episode and source and opens the player,
 * WaitForLoad polls it, and Play flies the title away before starting the video. The steps share
 * series_, source_ and the player handle, which Start must set first. Scene parts and several
 * services may be absent, so each step tests what it touches and goes on without it.
 */
#include "video/VideoPlayerInit.h"

#include "framework/DeviceInfo.h"
#include "framework/IDebugService.h"
#include "framework/ILocalizationController.h"
#include "framework/LevelChanger.h"
#include "framework/ui/PopupLocalizedText.h"
#include "framework/ui/SpriteFades.h"
#include "platform/AppSettings.h"
#include "platform/Container.h"
#include "platform/GameObject.h"
#include "platform/TextLabel.h"
#include "platform/Transform.h"
#include "platform/TweenEngine.h"
#include "platform/TweenShortcuts.h"
#include "video/DownloadManager.h"
#include "video/LanguagePack.h"
#include "video/MainMenuConfig.h"
#include "video/Season.h"
#include "video/Series.h"
#include "video/VideoConfig.h"
#include "video/VideoManager.h"
#include "video/VideoPlayerNavigator.h"

namespace video {

namespace {
// The video surface on a wide-screen phone.
constexpr platform::Vec3 kWideCanvasScale{9.286957f, 5.0f, 1.0f};

// Lets callers pass scene parts that were never set.
void Show(platform::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

std::optional<ChosenVideoSource> ChooseVideoSource(std::uint64_t missingBytes, const std::optional<std::string>& file,
                                                   const std::optional<std::string>& address) {
    // One missing byte is enough to stream instead. Zero missing bytes without a path also falls
    // through to the address, and an incomplete file without an address gives none.
    if (missingBytes == 0 && file) return ChosenVideoSource{*file, platform::VideoSource::LocalFile};
    if (address) return ChosenVideoSource{*address, platform::VideoSource::Address};
    return std::nullopt;
}

std::shared_ptr<Series> FindEpisodeInPack(const LanguagePack& pack, std::string_view id) {
    std::shared_ptr<Series> found;
    for (const auto& season : pack.Seasons)
        for (const auto& series : season->Series)
            if (series->ID == id) {
                found = series;
                // Leaves only this season's loop, so the scan goes on and a match in season 3
                // replaces one from season 1.
                break;
            }
    return found;
}

void VideoPlayerInit::Inject(platform::Container& c) {
    _videoCfg = &c.Resolve<VideoConfig>();
    _deviceInfo = c.TryResolve<framework::DeviceInfo>();
    _localizationController = c.TryResolve<framework::ILocalizationController>();
    _downloadManager = &c.Resolve<DownloadManager>();
    _videoManager = &c.Resolve<VideoManager>();
    _mmConfig = &c.Resolve<MainMenuConfig>();
    _settings = c.TryResolve<platform::AppSettings>();
    _tweens = c.TryResolve<platform::TweenEngine>();
    _levelChanger = c.TryResolve<framework::LevelChanger>();
    _debug = c.TryResolve<framework::IDebugService>();
}

void VideoPlayerInit::Log(std::string_view line) const {
    if (_debug) _debug->Log("VideoPlayerInit: " + std::string(line));
}

std::shared_ptr<Series> VideoPlayerInit::FindEpisode() const {
    const std::string& id = _mmConfig->WathcedSeriesId;
    if (const auto* pack = _videoManager->CurrentPack())
        if (auto found = FindEpisodeInPack(*pack, id)) return found;
    // Not in the current language's pack (a search may offer another pack's episode, or the id is stale):
    // the catalogue's own look-up, which falls back to its first episode.
    return _videoManager->GetSeriesAtId(id);
}

void VideoPlayerInit::Start() {
    // Kept as a handle because the player is used again in later, delayed steps; each of them
    // calls Get() anew and tests the result.
    player_ = parts_.mediaPlayer ? platform::Component::MakeHandle(*parts_.mediaPlayer) : platform::Handle<platform::VideoPlayer>();
    if (_deviceInfo && _deviceInfo->GetIsIphoneX() && parts_.videoCanvas) parts_.videoCanvas->GetTransform().SetLocalScale(kWideCanvasScale);
    if (_settings) _settings->sleepTimeout = platform::AppSettings::kNeverSleep;

    series_ = FindEpisode();
    // An episode without a season has no pack, hence no path. Returning here leaves source_ empty
    // and schedules no wait.
    if (!series_ || !series_->Season) {
        Log("no episode \"" + _mmConfig->WathcedSeriesId + "\" in the catalogue; back to the menu");
        if (_levelChanger) _levelChanger->StartLoadLevel(framework::LevelId::MainMenu, false);
        return;
    }
    if (parts_.tmpSeriesName) {
        const bool rtl = _localizationController && _localizationController->IsArabic();
        framework::PopupLocalizedText::Apply(*parts_.tmpSeriesName, series_->Name, rtl, platform::TextAlignment::Center, true);
    }
    // Must follow the episode check, so that a failed look-up does not start the endless icon
    // rotation.
    LoadingSetActive(true);
    if (parts_.videoPlayerNavigator) parts_.videoPlayerNavigator->SetParams(series_);

    // The path is offered even if no file exists; VerificationVideo's count of missing bytes
    // decides whether it may be used.
    source_ = ChooseVideoSource(_downloadManager->VerificationVideo(*series_), _videoManager->GenerateHddPath(*series_),
                                _downloadManager->GenerateUrl(*series_));
    auto* player = player_.Get();
    if (!source_) {
        Log(series_->ID + " has no safe address; nothing to play");
    } else if (player) {
        Log(series_->ID + (source_->kind == platform::VideoSource::LocalFile ? " from the file " : " from the stream ") + source_->source);
        // Both switches are set before Open so that opening does not start playback by itself:
        // Play() does that after the title's flight.
        player->SetAutoOpen(false);
        player->SetAutoStart(false);
        player->Open(source_->source, source_->kind);
    }
    // The first check comes after 1.0 s, then one every 0.25 s. A video ready at 1.3 s is noticed
    // at 1.5 s, and Play runs 0.1 s later, at about 1.6 s.
    WaitForLoad(kFirstLoadCheck);
}

// Each failed check schedules the next one through this method, so one check is pending at a time,
// and polling goes on until the player reports it can play.
void VideoPlayerInit::WaitForLoad(double delay) {
    Steps().After(delay, [this] {
        auto* player = player_.Get();
        if (player && player->CanPlay()) {
            Steps().After(kPlayDelay, [this] { Play(); }, kWaitStep);
            return;
        }
        WaitForLoad(kLoadCheckPeriod);
    }, kWaitStep);
}

// Hides the text and the rotating icon at once, but the background and loadingIcon stay until the
// start step, so they remain up during the title's one-second flight.
void VideoPlayerInit::Play() {
    Show(parts_.loadingText, false);
    Show(parts_.loadingIconRot, false);
    auto* title = parts_.tmpSeriesName;
    auto start = [this] {
        LoadingSetActive(false);
        if (auto* player = player_.Get()) player->Play();
        if (series_) Log("playing " + series_->ID);
    };
    // Without a title or a tween engine there is no flight whose completion could start the video,
    // so it starts right away.
    if (!title || !_tweens) {
        start();
        return;
    }
    (void)framework::TextLabelExtensions::SetAlpha(*_tweens, *title, 0.0f, static_cast<float>(kTitleTime));
    // The title may be gone by the time the flight ends, so the callback goes through a handle
    // instead of the raw pointer.
    auto handle = platform::Component::MakeHandle(*title);
    platform::MoveLocalY(*_tweens, title->GetGameObject(), kTitleFlightY, kTitleTime).OnComplete([this, handle, start] {
        // Comes before the title is touched, so the video starts even if the label no longer
        // exists.
        start();
        // The title now shows and hides with the controls.
        if (auto* label = handle.Get()) {
            if (parts_.navigatorButtons) label->GetGameObject().SetParent(parts_.navigatorButtons, true);
            // The fade above took the title to 0; without this it would stay invisible among the
            // controls.
            label->SetAlpha(1.0f);
        }
    });
}

void VideoPlayerInit::LoadingSetActive(bool state) {
    Show(parts_.loadingIcon, state);
    Show(parts_.background, state);
    // The rotation loops endlessly, so hiding the icon is not enough: its tweens must be killed as
    // well.
    if (state)
        LoadingIconRotate();
    else if (parts_.loadingIconRot && _tweens)
        platform::KillTweens(*_tweens, *parts_.loadingIconRot);
}

void VideoPlayerInit::LoadingIconRotate() {
    if (!parts_.loadingIconRot || !_tweens) return;
    // Each loop adds another -360 degrees in one second: 0, -360, -720 and so on. Linear easing
    // keeps the speed even where one turn meets the next.
    platform::RotateZBy(*_tweens, *parts_.loadingIconRot, -360.0f, 1.0)
        .SetEase(platform::Ease::Linear)
        .SetLoops(platform::kEndlessLoops, platform::LoopType::Incremental);
}

}  // namespace video
