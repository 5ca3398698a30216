#pragma once
// One card of the episode strip: title, number, duration and picture, with the buttons to watch, download,
// abort, delete and like. A cross-promotion card shows the promoted app and a store button instead. The
// picture and the download progress are kept current by polling.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/EnumNames.h"
#include "video/SeasonId.h"

namespace platform {
class GameObject;
class IPreferenceStore;
class ProgressBar;
class TextLabel;
class TexturedQuad;
class TweenEngine;
class UrlOpener;
}  // namespace platform
namespace framework {
class Dialog;
class IDebugService;
class IFileDownloader;
class IInternetConnection;
class ILocalizationController;
class IParentalControl;
class LevelChanger;
struct ParentalControlSettings;
class PopupManager;
}  // namespace framework

namespace video {

class ButtonLoadVideo;
class ISeriesDownloads;
class MainMenuConfig;
class SeasonController;
class Series;
class SeriesController;
class VideoConfig;
class VideoManager;

enum class PreviewState { Default = 0, Low = 1, HD = 2 };

// Which buttons a card shows for its download state.
struct CardLoadStatus {
    bool deletePartialFile = false;
    bool showLoad = false;
    bool showDelete = false;
    bool showWatch = false;
    bool showProgress = false;
    friend bool operator==(const CardLoadStatus&, const CardLoadStatus&) = default;
};
struct CardLoadFacts {
    bool fileExists = false;
    bool fileComplete = false;
    bool queued = false;
    bool inDownloadList = false;
    bool isCrossPromo = false;
};
[[nodiscard]] CardLoadStatus DecideLoadStatus(const CardLoadFacts& facts);

// One pass of the picture step: what the card shows next and whether it polls again.
struct PictureFacts {
    PreviewState current = PreviewState::Default;
    bool inFocus = false;
    bool hdComplete = false;  // the large preview file is complete on disk
    bool hdLoads = false;     // ...and reading it into a texture works
    bool hasLow = false;      // a small preview is loaded for the episode
};
struct PictureStep {
    PreviewState next = PreviewState::Default;
    bool loadHd = false;
    bool again = true;
};
[[nodiscard]] PictureStep DecidePicture(const PictureFacts& facts);

// The bar's share: the kilobytes received over the kilobytes expected, 0 while nothing is expected.
[[nodiscard]] float DownloadFraction(std::uint64_t fileBytes, std::uint64_t expectedBytes);

class SeriesForm : public platform::Component {
public:
    static constexpr double kPicturePoll = 0.1;
    static constexpr double kProgressPoll = 0.1;
    static constexpr double kQueuedPoll = 1.0;
    static constexpr const char* kPictureStep = "Picture";
    static constexpr const char* kProgressStep = "Progress";
    static constexpr const char* kStoreButtonKey = "CrossPromo.ButtonTransition.Android";

    // The card's parts, set by the template.
    struct Parts {
        platform::TextLabel* title = nullptr;
        platform::TextLabel* index = nullptr;
        platform::TextLabel* duration = nullptr;
        ButtonLoadVideo* btnLoad = nullptr;
        platform::GameObject* btnDelete = nullptr;
        platform::GameObject* btnWatch = nullptr;
        platform::GameObject* btnCrossPromoTransition = nullptr;
        platform::GameObject* btnAddLike = nullptr;
        platform::GameObject* btnDeleteLike = nullptr;
        platform::GameObject* iconPlay = nullptr;
        platform::TexturedQuad* picture = nullptr;
        platform::GameObject* defaultPicture = nullptr;
        platform::ProgressBar* progressBar = nullptr;
        platform::GameObject* progressBarBg = nullptr;
        platform::GameObject* progressBarText = nullptr;
        platform::GameObject* progressBarSprite = nullptr;
        platform::GameObject* btnStopLoading = nullptr;
        platform::GameObject* newBadge = nullptr;
        platform::GameObject* body = nullptr;       // card bodies: episode / cross-promotion
        platform::GameObject* promoBody = nullptr;
        // Parent of every visible part: switched off while the card is far from the view, so a long strip
        // costs little per frame.
        platform::GameObject* view = nullptr;
    };

    void Inject(platform::Container& container) override;
    void SetParts(const Parts& parts) { parts_ = parts; }
    [[nodiscard]] const Parts& GetParts() const { return parts_; }
    void SetControllers(SeasonController* seasons, SeriesController* strip) {
        _seasonController = seasons;
        _seriesController = strip;
    }

    void SetParams(std::shared_ptr<video::Series> series, bool inFocus, SeasonId playlistId);
    void SetFocus(bool state);
    // Whether the card is in (or near) some camera's view; out of it, its parts are switched off and it
    // stops polling for its picture.
    void SetOnScreen(bool onScreen);
    // A reused card lets go of its picture and shows the default one.
    void ResetPicture();

    void PlayVideo();
    void LoadVideoFile();
    void AbortDownload();
    void DeleteVideoFile();
    void DeleteVideoFileWithDialog();
    void CrossPromoTransition();
    void Like();
    void Unlike();

    void InicializeLoadStatus();
    void ProgressBarSetEnable();
    [[nodiscard]] bool ImInLoadStack() const;
    [[nodiscard]] std::uint64_t VerificationHdPreview() const;

    [[nodiscard]] const std::shared_ptr<video::Series>& GetSeries() const { return series_; }
    [[nodiscard]] bool InFocus() const { return inFocus_; }
    [[nodiscard]] PreviewState Preview() const { return _preview; }
    [[nodiscard]] SeasonId PlaylistId() const { return _idPlaylist; }

protected:
    void OnDisable() override;

private:
    void LoadImage();
    void ProgressStep(double preStart);
    void ProgressTick();
    void ShowLow();
    void PollModal(std::function<void()> onOk);
    void ShowNoInternet();
    [[nodiscard]] bool Online() const;
    [[nodiscard]] std::string HdPreviewPath() const;
    [[nodiscard]] std::uint64_t FileBytes() const;

    VideoConfig* _videoCfg = nullptr;
    framework::LevelChanger* _levelChanger = nullptr;
    framework::PopupManager* _popupManager = nullptr;
    framework::IFileDownloader* _fileDownloader = nullptr;
    framework::IInternetConnection* _internetConnection = nullptr;
    VideoManager* _videoManager = nullptr;
    ISeriesDownloads* _downloads = nullptr;
    MainMenuConfig* _mmConfig = nullptr;
    framework::Dialog* _dialog = nullptr;
    framework::ILocalizationController* _localizationController = nullptr;
    framework::IParentalControl* _parentalControl = nullptr;
    const framework::ParentalControlSettings* _gateSettings = nullptr;
    platform::IPreferenceStore* _preferences = nullptr;
    platform::UrlOpener* _urlOpener = nullptr;
    platform::TweenEngine* _tweens = nullptr;
    framework::IDebugService* _debug = nullptr;

    Parts parts_;
    SeasonController* _seasonController = nullptr;
    SeriesController* _seriesController = nullptr;
    std::shared_ptr<video::Series> series_;
    bool inFocus_ = false;
    PreviewState _preview = PreviewState::Default;
    SeasonId _idPlaylist = SeasonId::Season0;
    int loggedPercent_ = -1;
};

}  // namespace video

template <>
struct platform::EnumTraits<video::PreviewState> {
    using E = video::PreviewState;
    static constexpr EnumMember<E> members[] = {{E::Default, "Default"}, {E::Low, "Low"}, {E::HD, "HD"}};
};
