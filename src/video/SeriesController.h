#pragma once
// The episode strip: one playlist as a horizontal row of cards inside a scrollable area. Only the cards in
// or near the view exist: a small pool, bound to the positions the scroll brings in and reused across
// playlists, so a season of thousands of episodes costs what a screenful does. A removed card slides its
// neighbours left.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/IFileDownloader.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "video/SeasonId.h"
#include "video/PlayList.h"

namespace platform {
class Camera;
class GameObject;
class IPreferenceStore;
class Input;
class ScrollableArea;
class TweenEngine;
}  // namespace platform
namespace framework {
class IDebugService;
class IInternetConnection;
class PopupManager;
}  // namespace framework

namespace video {

class MainMenuConfig;
class PreviewInspector;
class SeasonController;
class Series;
class SeriesForm;
class VideoManager;

class SeriesController : public platform::Component {
public:
    static constexpr float kCardStep = 7.0f;
    static constexpr float kRowY = -1.92f;
    static constexpr float kRowHiddenY = -12.0f;
    static constexpr double kInternetCheckPeriod = 2.0;
    // Cards kept bound on each side of the ones on screen, so a quick swipe never shows an empty slot.
    static constexpr int kPoolMargin = 8;
    static constexpr const char* kSelectWaitKey = "SelectWait";

    // (n * 700 + 65) / 100 world units.
    [[nodiscard]] static float ContentLength(int cards);
    // Where to scroll for the episode at `index` of a list of `count`, the screen `visibleWidth` wide: the
    // scroll value that brings it in, 0 when the whole list fits the screen.
    [[nodiscard]] static float ScrollTarget(int index, int count, float visibleWidth);
    struct FocusRange {
        int first = 0;
        int last = -1;
    };
    // The cards near the scroll position that want their large pictures.
    [[nodiscard]] static FocusRange FocusRangeFor(int activeCount, float position, int half);

    void Inject(platform::Container& container) override;

    // Scene data.
    void SetCardTemplate(std::string path) { cardTemplate_ = std::move(path); }
    void SetWaypoint(platform::GameObject* waypoint) { waypoint_ = waypoint; }
    void SetSeasonController(SeasonController* controller) { seasonController_ = controller; }
    void SetScroll(platform::ScrollableArea* scroll) { scroll_ = scroll; }
    void SetBlockers(platform::GameObject* screen, platform::GameObject* seasons, platform::GameObject* seasonsButtons) {
        blockScreen_ = screen;
        blockSeasons_ = seasons;
        blockSeasonsButtons_ = seasonsButtons;
    }
    void SetPreviewInspector(PreviewInspector* inspector) { previewInspector_ = inspector; }
    void SetCamera(platform::Camera* camera) { camera_ = camera; }

    void Show(const PlayList& playList, bool isFirst, std::shared_ptr<Series> selectSeriesPos);
    void StartInspector();
    // Removes one card with its animation; a removal under way is finished first.
    void TweenLeftVideoForms(SeriesForm& form);
    // Ends a removal under way at once (a new selection must not leave a zero-scaled card behind).
    void FinishRemoval();
    void SelectSeries(int index);
    [[nodiscard]] int ActiveFormsCount() const;
    // One entry per position of the list shown; empty where no card is bound.
    [[nodiscard]] const std::vector<platform::Handle<SeriesForm>>& SeriesFormList() const { return forms_; }
    [[nodiscard]] const PlayList* Shown() const { return shown_.get(); }
    [[nodiscard]] bool IsSpawning() const { return spawning_; }
    // Binds cards to the positions in or near the view, frees the others, and shows the parts of the cards
    // on screen only.
    void RefreshOnScreen();
    // The positions that keep a bound card at the current scroll.
    [[nodiscard]] FocusRange BoundRange() const;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SpawnFrom(std::size_t index, bool online, std::shared_ptr<Series> selectSeriesPos);
    void SpawnDone(std::shared_ptr<Series> selectSeriesPos);
    void ScrollTo(const Series& series);
    void InternetCheck();
    void OnDownloadFailed(const framework::FileDownloadRequestData&, const framework::FileDownloadError& error);
    [[nodiscard]] float VisibleWidth() const;
    SeriesForm* MakeCard();
    // A spare card (or a new one) shown at `index` for the list's episode there.
    SeriesForm* Bind(std::size_t index, bool online, bool inFocus);
    void Unbind(std::size_t index);

    VideoManager* _videoManager = nullptr;
    framework::IInternetConnection* _internetConnection = nullptr;
    framework::PopupManager* _popupManager = nullptr;
    framework::IFileDownloader* _fileDownloader = nullptr;
    MainMenuConfig* _mmConfig = nullptr;
    platform::Container* _diContainer = nullptr;
    platform::TweenEngine* _tweens = nullptr;
    platform::IPreferenceStore* _preferences = nullptr;
    framework::IDebugService* _debug = nullptr;

    std::string cardTemplate_;
    platform::GameObject* waypoint_ = nullptr;
    SeasonController* seasonController_ = nullptr;
    platform::ScrollableArea* scroll_ = nullptr;
    platform::GameObject* blockScreen_ = nullptr;
    platform::GameObject* blockSeasons_ = nullptr;
    platform::GameObject* blockSeasonsButtons_ = nullptr;
    PreviewInspector* previewInspector_ = nullptr;
    platform::Camera* camera_ = nullptr;

    std::vector<platform::Handle<SeriesForm>> forms_;
    std::vector<platform::Handle<SeriesForm>> spare_;  // made and bound to nothing; the front is reused first
    int spawned_ = 0;                                  // positions filled by the spawn under way
    int cardsMade_ = 0;
    std::shared_ptr<PlayList> shown_;
    bool spawning_ = false;
    struct Removal {
        int teleportFrom = 0;
        int removed = 0;  // position of the card being removed
    };
    std::optional<Removal> removal_;
    platform::Subscription downloadFailed_;
    platform::Subscription scrolled_;
};

}  // namespace video
