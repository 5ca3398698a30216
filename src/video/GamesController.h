#pragma once
// The games window's tabs and cards: up to three tabs (the newest games, the app's own brand, the others),
// and the cards of the selected tab in a horizontal strip, made one per frame after the row has slid out
// of view, then slid back in. A new tab first stops the cards of the one before.
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "video/GameConfig.h"
#include "video/GameType.h"

namespace platform {
class Camera;
class GameObject;
class ScrollableArea;
class TweenEngine;
}  // namespace platform
namespace framework {
class DeviceInfo;
class ILocalizationController;
}  // namespace framework

namespace video {

class ButtonGameList;
class FormGame;
class PageSnapScrollArea;

class GamesController : public platform::Component {
public:
    static constexpr float kTabStep = 2.7f;
    static constexpr float kFirstTabX = 1.0f;
    static constexpr float kCardStep = 7.0f;
    static constexpr float kRowY = -1.92f;
    static constexpr float kRowHiddenY = -12.0f;
    static constexpr double kSlideSeconds = 0.15;
    static constexpr double kShowDelay = 0.25;
    static constexpr const char* kLatestKey = "Common.Latest";
    static constexpr const char* kBrandKey = "Common.Trossels";
    static constexpr const char* kOtherKey = "Common.OtherGames";
    static constexpr const char* kSpawnStep = "Spawn";

    // Local x of the tab made after `tabsBefore` others.
    [[nodiscard]] static float TabX(int tabsBefore) { return static_cast<float>(tabsBefore) * kTabStep + kFirstTabX; }
    // (n * 700 + 65) / 100 world units; 240 more on the wide-screen device class.
    [[nodiscard]] static float ContentLength(int cards, bool wideScreen);
    [[nodiscard]] static const char* TabTextKey(GameType type);

    using Games = std::vector<std::shared_ptr<DefaultGame>>;
    struct GameLists {
        Games newest, brand, other;
        [[nodiscard]] const Games& Of(GameType type) const;
    };
    // Brand tab: the games of `brand`; other tab: the rest; newest tab: those marked new (also in one of the
    // other two); each in list order.
    [[nodiscard]] static GameLists Split(const Games& games, const std::string& brand);

    void Inject(platform::Container& container) override;

    // Scene data.
    void SetTabTemplate(std::string templatePath, platform::GameObject* parent) {
        tabTemplate_ = std::move(templatePath);
        _gameListBtnStartWaypoint = parent;
    }
    void SetCardTemplate(std::string templatePath, platform::GameObject* parent) {
        cardTemplate_ = std::move(templatePath);
        _formGamesParentWaypoint = parent;
    }
    void SetBrand(std::string brand) { _brand = std::move(brand); }
    void SetScroll(platform::ScrollableArea* scroll, PageSnapScrollArea* snap) {
        _scrollBar = scroll;
        snap_ = snap;
    }
    void SetCamera(platform::Camera* camera) { _uiCamera = camera; }

    // Builds the window from the loaded games (JsonAllGames calls it when the pictures are done).
    void Execute(const Games& games);
    void GenerateGameLists();
    void CreateGameButtons();
    void SelectgGameList(GameType type);
    void ShowGames(GameType type);

    [[nodiscard]] const GameLists& Lists() const { return lists_; }
    [[nodiscard]] std::vector<ButtonGameList*> Tabs() const;
    [[nodiscard]] std::vector<FormGame*> Cards() const;
    [[nodiscard]] bool IsSpawning() const { return spawning_; }

protected:
    void Start() override;

private:
    void SpawnFrom(std::shared_ptr<const Games> games, std::size_t index);
    void SpawnDone(std::size_t count);
    void DestroyCards();
    void SlideRow(float y);

    platform::Container* _diContainer = nullptr;
    framework::DeviceInfo* _deviceInfo = nullptr;
    framework::ILocalizationController* _localizationController = nullptr;
    platform::TweenEngine* _tweens = nullptr;

    std::string tabTemplate_;
    platform::GameObject* _gameListBtnStartWaypoint = nullptr;
    std::string cardTemplate_;
    platform::GameObject* _formGamesParentWaypoint = nullptr;
    std::string _brand;
    platform::ScrollableArea* _scrollBar = nullptr;
    PageSnapScrollArea* snap_ = nullptr;
    platform::Camera* _uiCamera = nullptr;

    Games games_;
    GameLists lists_;
    std::vector<platform::Handle<ButtonGameList>> _buttonGameList;
    std::vector<platform::Handle<FormGame>> GameList;
    bool spawning_ = false;
};

}  // namespace video
