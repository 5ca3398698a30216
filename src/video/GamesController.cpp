/*
 * Builds the games window in two stages. Execute splits the games into lists, makes a tab for each
 * list that has games and selects the first one. Each selection then runs a chain of timed steps:
 * the row slides down, the old cards are destroyed, new ones are made one per frame, the scroll
 * area is measured and the row slides up. The steps of this chain share one name, kSpawnStep, so
 * stopping that name ends a chain wherever it stands. Inject and the scene setters must come
 * before Execute, which otherwise makes no tabs or cards.
 */
#include "video/GamesController.h"

#include <algorithm>

#include "framework/DeviceInfo.h"
#include "framework/ILocalizationController.h"
#include "platform/Camera.h"
#include "platform/Container.h"
#include "platform/GameObject.h"
#include "platform/ScrollableArea.h"
#include "platform/Transform.h"
#include "platform/TweenEngine.h"
#include "platform/TweenShortcuts.h"
#include "platform/World.h"
#include "video/ButtonGameList.h"
#include "video/FormGame.h"
#include "video/PageSnapScrollArea.h"

namespace video {

// Seven units a card, the same as kCardStep, plus a margin: 3 cards give (2100 + 65) / 100 =
// 21.65, or 24.05 on a wide screen. A negative count is taken as 0 and gives 0.65.
float GamesController::ContentLength(int cards, bool wideScreen) {
    const float n = static_cast<float>(std::max(cards, 0));
    return (n * 700.0f + 65.0f + (wideScreen ? 240.0f : 0.0f)) / 100.0f;
}

const char* GamesController::TabTextKey(GameType type) {
    switch (type) {
    case GameType::New: return kLatestKey;
    case GameType::Brand: return kBrandKey;
    case GameType::Other: return kOtherKey;
    }
    // Reached only by a value outside the enumerators; leaving out a default case lets the
    // compiler warn when a new tab type is not handled.
    return kOtherKey;
}

// The reference points into this object, so it shows new content once the lists are generated
// again; ShowGames takes a copy for that reason.
const GamesController::Games& GamesController::GameLists::Of(GameType type) const {
    switch (type) {
    case GameType::New: return newest;
    case GameType::Brand: return brand;
    case GameType::Other: return other;
    }
    return other;
}

// The lists share the game objects instead of copying them, so a new game of the brand sits in
// both newest and brand as one object. Null entries are skipped here, so users of the lists need
// not test for them.
GamesController::GameLists GamesController::Split(const Games& games, const std::string& brand) {
    GameLists lists;
    for (const auto& game : games) {
        if (!game) continue;
        (game->Brand == brand ? lists.brand : lists.other).push_back(game);
        if (game->IsNew) lists.newest.push_back(game);
    }
    return lists;
}

void GamesController::Inject(platform::Container& container) {
    // Kept beyond this call because tabs and cards are instantiated through it later; the
    // container must outlive that use.
    _diContainer = &container;
    _deviceInfo = container.TryResolve<framework::DeviceInfo>();
    _localizationController = container.TryResolve<framework::ILocalizationController>();
    _tweens = container.TryResolve<platform::TweenEngine>();
}

void GamesController::Start() {
    if (_scrollBar && _uiCamera) _scrollBar->SetVisibleAreaLength(_uiCamera->ScreenExtents(GetWorld().GetScreen()).width);
}

// The order matters: tabs are made only for lists that are already filled, and the selection marks
// tabs that already exist.
void GamesController::Execute(const Games& games) {
    games_ = games;
    GenerateGameLists();
    CreateGameButtons();
    // The newest tab first; when there is none, the first tab there is (an empty newest list would leave the
    // window without a card until a tab is tapped).
    GameType first = GameType::New;
    for (auto type : {GameType::New, GameType::Brand, GameType::Other})
        if (!lists_.Of(type).empty()) {
            first = type;
            break;
        }
    // With no games at all this selects New with an empty list; the chain still runs and ends with
    // no cards.
    SelectgGameList(first);
}

void GamesController::GenerateGameLists() { lists_ = Split(games_, _brand); }

void GamesController::CreateGameButtons() {
    // Old tabs go first so that Execute can run again; the cleared vector also restarts the
    // positions, which are counted from its size.
    for (auto& tab : _buttonGameList)
        if (auto* t = tab.Get()) t->GetGameObject().Destroy();
    _buttonGameList.clear();
    if (!_diContainer || !_gameListBtnStartWaypoint) return;
    const bool rtl = _localizationController && _localizationController->IsArabic();
    for (auto type : {GameType::New, GameType::Brand, GameType::Other}) {
        if (lists_.Of(type).empty()) continue;
        auto* object = _diContainer->InstantiatePrefab(tabTemplate_, _gameListBtnStartWaypoint);
        auto* tab = object ? object->GetComponent<ButtonGameList>() : nullptr;
        if (!tab) continue;
        object->SetName(std::string("Tab") + std::string(platform::EnumToString(type)));
        const std::string name = _localizationController ? _localizationController->GetText(TabTextKey(type)) : std::string();
        tab->Init(type, name, rtl);
        tab->SetController(this);
        auto p = object->GetTransform().LocalPosition();
        // The place depends on the tabs made so far, not on the type: without new games, Brand
        // stands at 1.0 and Other at 3.7, leaving no gap.
        object->GetTransform().SetLocalPosition({TabX(static_cast<int>(_buttonGameList.size())), p.y, p.z});
        object->SetActive(true);
        _buttonGameList.push_back(platform::Component::MakeHandle(*tab));
    }
}

void GamesController::SelectgGameList(GameType type) {
    // Every live tab is told, not just the chosen one, so the earlier selection is switched off as
    // well.
    for (auto* tab : Tabs()) tab->Select(tab->Type() == type);
    ShowGames(type);
}

void GamesController::SlideRow(float y) {
    if (!_formGamesParentWaypoint) return;
    // Without a tween engine the row jumps to its place at once; the timed steps around it run the
    // same way.
    if (!_tweens) {
        auto p = _formGamesParentWaypoint->GetTransform().LocalPosition();
        _formGamesParentWaypoint->GetTransform().SetLocalPosition({p.x, y, p.z});
        return;
    }
    platform::MoveLocalY(*_tweens, *_formGamesParentWaypoint, y, kSlideSeconds).SetEase(platform::Ease::Linear);
}

void GamesController::ShowGames(GameType type) {
    // The tab before loses its cards still to come, its waits and its slides.
    Steps().Stop(kSpawnStep);
    if (_tweens && _formGamesParentWaypoint) platform::KillTweens(*_tweens, *_formGamesParentWaypoint);
    // Stays true until the delayed step of SpawnDone. A chain that is stopped halfway does not
    // clear it, but the chain that replaced it will.
    spawning_ = true;
    // A copy of the list, so a later Execute cannot change it under a running chain; the shared
    // pointer keeps each frame's step from copying it again.
    auto games = std::make_shared<const Games>(lists_.Of(type));
    SlideRow(kRowHiddenY);
    // Waits as long as the slide takes, so the old cards vanish only when the row has reached its
    // hidden place.
    Steps().After(kSlideSeconds, [this, games] {
        DestroyCards();
        SpawnFrom(games, 0);
    }, kSpawnStep);
}

void GamesController::DestroyCards() {
    for (auto& card : GameList)
        if (auto* c = card.Get()) c->GetGameObject().Destroy();
    GameList.clear();
}

// Makes one card, then books itself for the next frame with the next index. For 3 games it runs
// with 0, 1, 2 and 3, and the last call only finishes.
void GamesController::SpawnFrom(std::shared_ptr<const Games> games, std::size_t index) {
    if (index >= games->size() || !_diContainer || !_formGamesParentWaypoint) {
        // A missing container or parent also ends here, so the window does not stay in the
        // spawning state. The count is of cards made, not of games.
        SpawnDone(GameList.size());
        return;
    }
    auto* object = _diContainer->InstantiatePrefab(cardTemplate_, _formGamesParentWaypoint);
    auto* card = object ? object->GetComponent<FormGame>() : nullptr;
    if (card) {
        object->SetName("Game" + std::to_string(index));
        object->SetActive(true);
        card->SetParams((*games)[index]);
        auto p = object->GetTransform().LocalPosition();
        object->GetTransform().SetLocalPosition({static_cast<float>(index) * kCardStep, p.y, p.z});
        GameList.push_back(platform::Component::MakeHandle(*card));
    }
    Steps().NextFrame([this, games, index] { SpawnFrom(games, index + 1); }, kSpawnStep);
}

// Runs while the row is still hidden, so the new length and the return to the start of the strip
// are not seen.
void GamesController::SpawnDone(std::size_t count) {
    const bool wide = _deviceInfo && _deviceInfo->GetIsIphoneX();
    if (_scrollBar) {
        _scrollBar->SetContentLength(ContentLength(static_cast<int>(count), wide));
        _scrollBar->SetValue(0);
    }
    if (snap_) {
        std::vector<platform::GameObject*> items;
        for (auto* card : Cards()) items.push_back(&card->GetGameObject());
        snap_->SetElements(std::move(items), kCardStep);
    }
    // Booked under the same step name, so a tab tapped during this wait cancels the slide up. The
    // spawning flag clears as the slide starts, not when it ends.
    Steps().After(kShowDelay, [this] {
        SlideRow(kRowY);
        spawning_ = false;
    }, kSpawnStep);
}

// Leaves out empty handles and objects already marked destroyed. The pointers are for use at once:
// the next CreateGameButtons destroys these tabs.
std::vector<ButtonGameList*> GamesController::Tabs() const {
    std::vector<ButtonGameList*> tabs;
    for (const auto& tab : _buttonGameList)
        if (auto* t = tab.Get(); t && !t->GetGameObject().IsDestroyed()) tabs.push_back(t);
    return tabs;
}

std::vector<FormGame*> GamesController::Cards() const {
    std::vector<FormGame*> cards;
    for (const auto& card : GameList)
        if (auto* c = card.Get(); c && !c->GetGameObject().IsDestroyed()) cards.push_back(c);
    return cards;
}

}  // namespace video
