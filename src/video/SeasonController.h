#pragma once
// The menu's start-up step that builds the playlists (downloaded, liked, newest, one per season) and
// selects one; every later change of list goes through SelectSeason.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/GameOperation.h"
#include "video/SeriesController.h"

namespace platform {
class GameObject;
class IPreferenceStore;
class AppSettings;
}  // namespace platform
namespace framework {
class ILocalizationController;
class LevelChanger;
class SoundManager;
}  // namespace framework

namespace video {

class ButtonLoadList;
class ISeriesDownloads;
class MainMenuConfig;
class PreviewDownloadManager;
class SeasonButton;
class VideoConfig;
class VideoManager;
struct LanguagePack;

class SeasonController : public framework::GameOperation {
public:
    static constexpr const char* kDownloadListName = "Загруженные";
    static constexpr const char* kLikeListName = "Избранное";
    static constexpr const char* kLatestKey = "Common.Latest";
    static constexpr float kTabStep = 2.7f;
    static constexpr float kFirstTabX = 1.0f;
    static constexpr double kSelectDelay = 0.1;

    // Pure rules, shared by the step and its tests.
    struct ListFacts {
        std::function<bool(const Series&)> inDownloads;  // queued, or its file is complete
        std::function<bool(const std::string&)> isLiked;
        std::function<bool(const Series&)> isFollowedPromo;
    };
    // The three special lists (empty) and one list per season, followed cross-promotion entries left out.
    [[nodiscard]] static std::vector<PlayList> BuildPlaylists(const LanguagePack& pack, std::string latestName,
                                                              const ListFacts& facts);
    // Refills the downloaded, liked and newest lists. Cross-promotion entries never count as downloads.
    static void FillSpecialLists(std::vector<PlayList>& lists, const LanguagePack& pack, const ListFacts& facts);
    [[nodiscard]] static const PlayList* Find(const std::vector<PlayList>& lists, int id);
    // The remembered index when its list exists and is not empty, else the first season.
    [[nodiscard]] static int ValidSelection(const std::vector<PlayList>& lists, int index);
    // The list actually shown for a selection: the newest list stands in for an empty one.
    [[nodiscard]] static int ShownIndex(const std::vector<PlayList>& lists, int index);

    void Inject(platform::Container& container) override;
    void Execute() override;

    // Scene data.
    void SetTabTemplate(platform::GameObject* tabTemplate, std::string templatePath, platform::GameObject* tabRow) {
        tabTemplate_ = tabTemplate;
        tabTemplatePath_ = std::move(templatePath);
        formSeasons_ = tabRow;
    }
    void SetSeriesController(SeriesController* controller) { _seriesController = controller; }
    void SetListButtons(ButtonLoadList* downloads, ButtonLoadList* likes) {
        _buttonLoadingVideos = downloads;
        _buttonLikeVideos = likes;
    }
    void SetDeleteAllButton(platform::GameObject* button) { _buttonDeleteAllVideos = button; }
    void SetUiBlocker(platform::GameObject* blocker) { _uiBlocker = blocker; }
    // Runs after a selection shows its list (the large previews start after the first).

    void SelectSeason(int index, bool isFirst, std::shared_ptr<Series> selectSeriesPos);
    // Makes the tabs once and, unless told not to, fills the downloaded, liked and newest lists.
    void GeneratePlaylists(int selectedSeasonIndex, bool fillSpecialLists = true);
    void SetVisLikeButton();
    void SetVisLoadingButton();
    void UiBlock(bool state);

    [[nodiscard]] const std::vector<SeasonButton*>& Seasons() const { return Seasons_; }
    [[nodiscard]] const std::vector<PlayList>& PlayLists() const { return _playLists; }
    [[nodiscard]] const LanguagePack* Pack() const;
    [[nodiscard]] ListFacts Facts() const;

private:
    VideoConfig* _videoConfig = nullptr;
    VideoManager* _videoManager = nullptr;
    ISeriesDownloads* _downloads = nullptr;
    platform::Container* _diContainer = nullptr;
    framework::ILocalizationController* _localizationController = nullptr;
    MainMenuConfig* _mmConfig = nullptr;
    framework::LevelChanger* _levelChanger = nullptr;
    PreviewDownloadManager* _imagesLoader = nullptr;  // the run's large-preview pass
    platform::IPreferenceStore* _preferences = nullptr;
    platform::AppSettings* _settings = nullptr;

    platform::GameObject* tabTemplate_ = nullptr;
    std::string tabTemplatePath_;
    platform::GameObject* formSeasons_ = nullptr;
    SeriesController* _seriesController = nullptr;
    ButtonLoadList* _buttonLoadingVideos = nullptr;
    ButtonLoadList* _buttonLikeVideos = nullptr;
    platform::GameObject* _buttonDeleteAllVideos = nullptr;
    platform::GameObject* _uiBlocker = nullptr;

    std::vector<PlayList> _playLists;
    std::vector<SeasonButton*> Seasons_;
};

}  // namespace video
