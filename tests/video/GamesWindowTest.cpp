// The games window: the list and its translations, the pictures (cache, server on 127.0.0.1, shipped copy),
// the tabs and the cards of the chosen tab, in a small scene of its own.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/ScrollableArea.h"
#include "platform/TextLabel.h"
#include "platform/TexturedQuad.h"
#include "platform/Transform.h"
#include "platform/TweenEngine.h"
#include "video/ButtonGameList.h"
#include "video/FormGame.h"
#include "video/GamesController.h"
#include "video/JsonAllGames.h"
#include "video/PreviewTestWorld.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::ElementsAre;
using testing::ElementsAreArray;
using video::GamesController;
using video::GameType;
using video::JsonAllGames;
using video_testing::PreviewTestWorld;

// Game() uses this brand unless told otherwise and Open() hands the same one to the controller, so
// a game built without a brand lands under the Brand tab and one built with "Other" under the
// Other tab.
constexpr const char* kBrand = "Own";

// Name and description are derived from the id, so a test can tell by the text alone which game it
// got. Tests about the cache pass the real byte count of the picture as previewSize, because the
// cached file is judged by its length.
json Game(const std::string& id, const std::string& brand = kBrand, bool isNew = false, std::uint64_t previewSize = 0) {
    return json{{"BundleId", id},      {"Name", "Name " + id},        {"Brand", brand},          {"IsNew", isNew},
                {"IsBuy", false},      {"Description", "About " + id}, {"PreviewSize", previewSize}};
}
// The language stands in front of both texts, as in "ru com.a", which makes a translated game
// differ from its default. With previewSize left at 0 the translation has no picture of its own
// and the game keeps the default one.
json Translation(const std::string& id, const std::string& language, std::uint64_t previewSize = 0) {
    return json{{"BundleId", id}, {"Language", language}, {"Name", language + " " + id}, {"Description", language + " about " + id},
                {"PreviewSize", previewSize}};
}
json List(std::vector<json> games, std::vector<json> translations = {}) {
    return json{{"DefaultGames", games}, {"LocalizationGames", translations}};
}

// The window's parts in a scene of their own: tab row, strip, controller and list reader.
class GamesWorld {
public:
    explicit GamesWorld(PreviewTestWorld::Http http = PreviewTestWorld::Http::ContentServer) : w(http) {}

    // Call the writers before Open(), since the scene begins to load the list as soon as it is
    // entered. The file argument lets a test also put down GamesConfig_temp.json, a download left
    // over from an earlier run.
    void WriteList(const json& list, const char* file = "GamesConfig.json") const { video_testing::WriteFile(w.Data() / file, list.dump()); }
    void WriteListText(const std::string& text, const char* file = "GamesConfig.json") const { video_testing::WriteFile(w.Data() / file, text); }
    void ShipList(const std::string& text) const { video_testing::WriteFile(w.ShippedRoot() / "DefaultResourcesVOD/DefaultGamesConfig.json", text); }
    void ShipPicture(const std::string& id, const std::string& bytes) const {
        video_testing::WriteFile(w.ShippedRoot() / "GamesImg" / (id + ".png"), bytes);
    }
    // The name is the same one that Cached() takes, so one picture can be placed on the server and
    // looked for in the cache under a single name. ServerRequests() reports it with the
    // /Games/preview/ path in front.
    void Serve(const std::string& name, const std::string& bytes) { w.server.WriteFile("/Games/preview/" + name, bytes); }
    [[nodiscard]] fs::path Cached(const std::string& name) const { return w.Data() / "games/preview" / name; }
    [[nodiscard]] std::string Picture(platform::Color color) { return video_testing::PictureBytes(w.scratch.Path(), color); }

    // Builds the project and enters the window's scene; the list and the pictures start loading at once.
    void Open() {
        w.SetCatalogue(json::array({video_testing::SimplePack("en", 1, 1)}));
        w.Start();
        auto& world = w.world.project.world;
        // The tween engine is attached to the world whose frames the test runs, and the same
        // instance is bound in the scene's installer below. Both are needed for the row's slide to
        // move on as RunFor passes time.
        tweens.AttachTo(world);
        // Prefabs are registered before the scene is loaded, under the names that SetTabTemplate
        // and SetCardTemplate receive further down. A name changed in one place has to be changed
        // in the other.
        world.RegisterPrefab("Test/GameTab", [](platform::GameObject& root) {
            auto& tab = root.AddComponentDormant<video::ButtonGameList>();
            tab.SetLooks(&root.CreateChild("Idle"), &root.CreateChild("Selected"), nullptr, nullptr);
        });
        world.RegisterPrefab("Test/GameCard", [](platform::GameObject& root) {
            auto& card = root.AddComponentDormant<video::FormGame>();
            video::FormGame::Parts parts;
            parts.title = &root.CreateChild("Title").AddComponentDormant<platform::TextLabel>("", "Fonts/DejaVuSans", 30);
            parts.picture = &root.CreateChild("Picture").AddComponentDormant<platform::TexturedQuad>(platform::Vec2{5, 5});
            // The placeholder is an object apart from the picture, so a test can ask whether it is
            // active on a card whose picture never came.
            parts.defaultPicture = &root.CreateChild("Placeholder");
            parts.buttonFree = &root.CreateChild("Free");
            parts.buttonBuy = &root.CreateChild("Paid");
            card.SetParts(parts);
        });
        world.RegisterScene("Games", [this](platform::Scene& scene) {
            scene.AddInstaller([this](platform::Container& c) { c.BindInstance(tweens); });
            auto& cameraObject = scene.CreateRoot("Camera");
            auto& camera = cameraObject.AddComponentDormant<platform::Camera>();
            // 2048 by 1152 and the 1280 by 720 screen set below are both 16:9, so the design view
            // fits the screen without a change of shape. The expected strip lengths are those of
            // the case that is not wide.
            camera.SetDesignResolution(2048, 1152);
            tabs = &scene.CreateRoot("Tabs");
            auto& strip = scene.CreateRoot("Strip");
            scroll = &strip.AddComponentDormant<platform::ScrollableArea>();
            auto& content = strip.CreateChild("Content");
            scroll->SetContentContainer(&content);
            // The cards hang under a child of their own inside the scrolled content. The slide can
            // then change this row's local y, which RowY() reads, without touching the content
            // object that belongs to the scroll area.
            cards = &content.CreateChild("Cards");
            // The controller is made before the list reader because the reader is given a pointer
            // to it, and it has its templates, brand, scroll area and camera before any list can
            // arrive.
            controller = &scene.CreateRoot("Controller").AddComponentDormant<GamesController>();
            controller->SetTabTemplate("Test/GameTab", tabs);
            controller->SetCardTemplate("Test/GameCard", cards);
            controller->SetBrand(kBrand);
            controller->SetScroll(scroll, nullptr);
            controller->SetCamera(&camera);
            games = &scene.CreateRoot("Games").AddComponentDormant<JsonAllGames>();
            games->SetGamesController(controller);
        });
        world.GetScreen().SetSize(1280, 720);
        w.world.project.Load("Games");
    }
    // Until the pictures are done and the chosen tab's cards are made and slid in.
    bool Settle() {
        const bool done = w.RunUntil([this] { return !games->ImagesLoading() && !controller->IsSpawning(); });
        w.RunFor(0.5);
        return done;
    }

    // The ids come in the controller's own order, so comparing them checks the order of the cards
    // as well as their number.
    std::vector<std::string> CardIds() const {
        std::vector<std::string> ids;
        for (auto* card : controller->Cards()) ids.push_back(card->Game()->BundleId);
        return ids;
    }
    std::vector<GameType> TabTypes() const {
        std::vector<GameType> types;
        for (auto* tab : controller->Tabs()) types.push_back(tab->Type());
        return types;
    }
    std::vector<float> TabXs() const {
        std::vector<float> xs;
        for (auto* tab : controller->Tabs()) xs.push_back(tab->GetGameObject().GetTransform().LocalPosition().x);
        return xs;
    }
    // A list is returned and not a single type, so a test also notices two tabs selected at once
    // or none at all.
    std::vector<GameType> SelectedTabs() const {
        std::vector<GameType> types;
        for (auto* tab : controller->Tabs())
            if (tab->IsSelected()) types.push_back(tab->Type());
        return types;
    }
    // Gives null when the list holds no game of that id, so dereference the result only for an id
    // the test has put on the list.
    std::shared_ptr<video::DefaultGame> Listed(const std::string& id) const {
        for (auto& game : games->ListGames)
            if (game->BundleId == id) return game;
        return nullptr;
    }
    [[nodiscard]] float RowY() const { return cards->GetTransform().LocalPosition().y; }

    PreviewTestWorld w;
    platform::TweenEngine tweens;
    // These point into the scene, which owns the objects. They are null until Open() has loaded
    // it.
    platform::GameObject* tabs = nullptr;
    platform::GameObject* cards = nullptr;
    platform::ScrollableArea* scroll = nullptr;
    GamesController* controller = nullptr;
    JsonAllGames* games = nullptr;
};

TEST(GamesWindow, TabsStandInTheirOrderAndTheFirstOneThereIsShowsItsCards) {
    struct Row {
        const char* name;
        std::vector<json> games;
        std::vector<GameType> tabs;
        std::vector<float> xs;
        std::vector<std::string> shown;  // the cards of the tab selected first
    };
    const Row rows[] = {
        {"brand and other games, two of them new",
         {Game("a.own", kBrand, true), Game("b.own"), Game("c.other", "Other", true), Game("d.other", "Other")},
         {GameType::New, GameType::Brand, GameType::Other},
         {1.0f, 3.7f, 6.4f},
         {"a.own", "c.other"}},
        {"no new games: the brand tab stands first and is chosen",
         {Game("a.own"), Game("b.other", "Other")},
         {GameType::Brand, GameType::Other},
         {1.0f, 3.7f},
         {"a.own"}},
        {"only other games, one new", {Game("a.other", "Other", true)}, {GameType::New, GameType::Other}, {1.0f, 3.7f}, {"a.other"}},
        {"no games at all", {}, {}, {}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        GamesWorld g;
        // Offline, no picture is asked of the server, which keeps this test to tabs and cards.
        g.w.internet.online = false;
        g.WriteList(List(row.games));
        g.Open();
        ASSERT_TRUE(g.Settle());
        EXPECT_EQ(g.TabTypes(), row.tabs);
        // Pointwise also fails when the two lists differ in length, so a missing or surplus tab is
        // caught here too.
        EXPECT_THAT(g.TabXs(), testing::Pointwise(testing::FloatNear(1e-4f), row.xs));
        EXPECT_EQ(g.CardIds(), row.shown);
        // The empty row has no first tab, and front() on an empty vector is undefined, hence the
        // condition.
        if (!row.tabs.empty()) EXPECT_THAT(g.SelectedTabs(), ElementsAre(row.tabs.front()));
        // The expected length follows from the cards shown, not from all games on the list: the
        // first row lists four games, but its New tab shows two cards and so needs 2 * 7 + 0.65 =
        // 14.65.
        EXPECT_NEAR(g.scroll->ContentLength(), GamesController::ContentLength(static_cast<int>(row.shown.size()), false), 1e-4f);
        EXPECT_NEAR(g.RowY(), GamesController::kRowY, 1e-4f);
        for (std::size_t i = 0; i < g.controller->Cards().size(); ++i)
            EXPECT_NEAR(g.controller->Cards()[i]->GetGameObject().GetTransform().LocalPosition().x, 7.0f * static_cast<float>(i), 1e-4f);
    }
}

// Each card takes 7 units and 0.65 is added once, so 3 cards give 3 * 7 + 0.65 = 21.65 and an
// empty strip still measures 0.65. The wide case with 3 cards is 2.4 longer, 24.05.
TEST(GamesWindow, ContentLengthOfTheStrip) {
    struct Row {
        int cards;
        bool wide;
        float length;
    };
    for (const Row row : {Row{3, false, 21.65f}, Row{3, true, 24.05f}, Row{1, false, 7.65f}, Row{0, false, 0.65f}})
        EXPECT_NEAR(GamesController::ContentLength(row.cards, row.wide), row.length, 1e-4f) << row.cards << " " << row.wide;
}

TEST(GamesWindow, TheLastTranslationInTheCurrentLanguageGivesNameDescriptionAndPicture) {
    video::GamesList list;
    auto parse = [](const json& value) { return *video::GamesList::Parse(value.dump(), {}); };
    // com.a has two Russian translations and a Spanish one without a picture size, and com.b has
    // only a German one. Each language in the rows below therefore meets a different case for
    // com.a.
    list = parse(List({Game("com.a", kBrand, false, 111), Game("com.b", kBrand, false, 222)},
                      {Translation("com.a", "ru", 333), Translation("com.a", "es"), Translation("com.a", "ru", 444),
                       Translation("com.b", "de", 555)}));
    struct Row {
        const char* language;
        std::string name;
        std::string description;
        std::string picture;
        std::uint64_t size;
    };
    // Only the first row changes the picture. In the others the file name ends in _en and the size
    // stays 111, the game's own, even when the Spanish texts are used. German exists for com.b
    // alone, so com.a keeps its defaults there.
    const Row rows[] = {
        {"ru", "ru com.a", "ru about com.a", "com.a_ru.jpg", 444},  // the later of the two
        {"es", "es com.a", "es about com.a", "com.a_en.jpg", 111},  // a translation without a picture of its own
        {"en", "Name com.a", "About com.a", "com.a_en.jpg", 111},
        {"de", "Name com.a", "About com.a", "com.a_en.jpg", 111},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.language);
        const auto games = JsonAllGames::Translate(list, row.language);
        ASSERT_EQ(games.size(), 2u);
        EXPECT_EQ(games[0]->Name, row.name);
        EXPECT_EQ(games[0]->Description, row.description);
        const auto picture = JsonAllGames::PictureOf(*games[0]);
        EXPECT_EQ(picture.fileName, row.picture);
        EXPECT_EQ(picture.expectedSize, row.size);
    }
    // The list itself keeps its default texts.
    EXPECT_EQ(list.DefaultGames[0].Name, "Name com.a");
    // Translate keeps the order of the list, so index 1 is com.b, whose German translation has a
    // size of 555 and thus brings its own picture file.
    EXPECT_EQ(JsonAllGames::PictureOf(*JsonAllGames::Translate(list, "de")[1]).fileName, "com.b_de.jpg");
}

// Only a {0} with a {1} after it is turned into a colour run, and this is done for each such pair.
// A token without its partner, another number or a lone brace stays in the title as it is, where a
// real formatter would reject the unclosed brace at the end of the fifth row.
TEST(GamesWindow, TitleTokensMarkAWhiteRunAndAreNeverAFormat) {
    const std::pair<const char*, const char*> rows[] = {
        {"{0}Puzzle{1} Meadow", "<color=#FFFFFFFF>Puzzle</color> Meadow"},
        {"Only {0} here", "Only {0} here"},
        {"Only {1} here", "Only {1} here"},
        {"{0}a{1} and {0}b{1}", "<color=#FFFFFFFF>a</color> and <color=#FFFFFFFF>b</color>"},
        {"{2} {0}x{1} {", "{2} <color=#FFFFFFFF>x</color> {"},
        {"Plain", "Plain"},
    };
    for (auto [name, title] : rows) EXPECT_EQ(video::FormGame::TitleText(name), title) << name;
}

TEST(GamesWindow, PicturesComeFromTheCacheElseTheServerElseTheShippedCopy) {
    GamesWorld g;
    // Without a running server com.wrong would fail for a reason that has nothing to do with the
    // order of the sources, so the test stops here in that case.
    ASSERT_TRUE(g.w.server.IsRunning());
    const std::string red = g.Picture(platform::Color::Red());
    const auto size = red.size();
    // All games expect the exact length of the red picture, and each id names the case it stands
    // for. The last id holds a step to the parent folder and would lead its file out of the
    // preview folder, and the reader leaves that game out.
    g.WriteList(List({Game("com.cached", kBrand, false, size), Game("com.wrong", kBrand, false, size), Game("com.missing", kBrand, false, size),
                      Game("com.short", kBrand, false, size), Game("../x", kBrand, false, size)}));
    video_testing::WriteFile(g.Cached("com.cached_en.jpg"), red);
    // Four bytes too many make the cached file fail the length check, so this game goes on to the
    // server although a file is there.
    video_testing::WriteFile(g.Cached("com.wrong_en.jpg"), red + "tail");
    g.Serve("com.wrong_en.jpg", red);
    // One byte too few: the answer is refused, nothing is stored, and as no shipped copy exists
    // either the card ends without a picture.
    g.Serve("com.short_en.jpg", red.substr(0, size - 1));
    g.ShipPicture("com.missing", red);
    g.Open();
    ASSERT_TRUE(g.Settle());

    // The order matters here: requests go out in list order. com.cached asks for nothing because
    // its file has the right length, while com.missing asks the server first and takes the shipped
    // copy only after that has failed.
    EXPECT_THAT(g.w.ServerRequests(), ElementsAre("/Games/preview/com.wrong_en.jpg", "/Games/preview/com.missing_en.jpg",
                                                  "/Games/preview/com.short_en.jpg"));
    EXPECT_EQ(g.w.world.http.SentRequests().front().options.timeoutSeconds, JsonAllGames::ImageDownloadTimeout);
    EXPECT_EQ(video_testing::ReadFile(g.Cached("com.wrong_en.jpg")), red);  // fetched again at its right length
    // A shipped picture is shown from where it lies and is not copied into the cache.
    EXPECT_FALSE(fs::exists(g.Cached("com.missing_en.jpg")));
    EXPECT_FALSE(fs::exists(g.Cached("com.short_en.jpg")));
    EXPECT_EQ(g.games->ListGames.size(), 4u);  // the hostile id is no game
    // No game is new: the brand tab is chosen. Each card shows its game's picture once it is there.
    std::map<std::string, bool> shown;
    for (auto* card : g.controller->Cards()) shown[card->Game()->BundleId] = card->ShowsPicture();
    EXPECT_EQ(shown, (std::map<std::string, bool>{{"com.cached", true}, {"com.wrong", true}, {"com.missing", true}, {"com.short", false}}));
}

TEST(GamesWindow, OfflineOnlyCachedAndShippedPicturesShow) {
    GamesWorld g;
    const std::string red = g.Picture(platform::Color::Red());
    g.w.internet.online = false;
    // All three games are new, so the New tab opens first and shows them in list order; the card
    // indexes below rely on that.
    g.WriteList(List({Game("com.cached", kBrand, true, red.size()), Game("com.shipped", kBrand, true, red.size()),
                      Game("com.none", kBrand, true, red.size())}));
    video_testing::WriteFile(g.Cached("com.cached_en.jpg"), red);
    g.ShipPicture("com.shipped", red);
    g.Open();
    ASSERT_TRUE(g.Settle());
    EXPECT_TRUE(g.w.ServerRequests().empty());
    EXPECT_TRUE(g.Listed("com.cached")->Picture);
    EXPECT_TRUE(g.Listed("com.shipped")->Picture);
    EXPECT_FALSE(g.Listed("com.none")->Picture);
    std::vector<bool> shown;
    for (auto* card : g.controller->Cards()) shown.push_back(card->ShowsPicture());
    EXPECT_THAT(shown, ElementsAre(true, true, false));
    // The third card is com.none, which has neither a cached nor a shipped picture, so its
    // placeholder stays visible.
    EXPECT_TRUE(g.controller->Cards()[2]->GetParts().defaultPicture->ActiveSelf());
}

TEST(GamesWindow, ABrokenListFallsBackToTheShippedOneThenToAnEmptyOne) {
    const std::string good = List({Game("com.file", kBrand, true)}).dump();
    const std::string shipped = List({Game("com.shipped", kBrand, true)}).dump();
    const std::string downloaded = List({Game("com.downloaded", kBrand, true)}).dump();
    struct Row {
        const char* name;
        // An empty value means that the file is not written at all, which is a different case from
        // a file with broken text.
        std::optional<std::string> file, temp, ship;
        std::vector<std::string> games;
        // Left empty where the row makes no statement about the file afterwards; the check at the
        // end is then skipped.
        std::optional<std::string> fileAfter;
    };
    // A leftover download counts only if it parses. The complete one takes the place of the good
    // file, so com.downloaded is listed and the file now holds its text. The one cut off in the
    // middle of a key is passed over, and com.file stays. "[1, 2]" is valid JSON but no object,
    // and is treated like broken text.
    const Row rows[] = {
        {"a good file", good, {}, shipped, {"com.file"}, good},
        {"no file", {}, {}, shipped, {"com.shipped"}, {}},
        {"a file that is no JSON", "{\"DefaultGames\": [", {}, shipped, {"com.shipped"}, {}},
        {"a file of another kind", "[1, 2]", {}, shipped, {"com.shipped"}, {}},
        {"both broken", "{", {}, "not json", {}, {}},
        {"a complete download left over replaces the file", good, downloaded, shipped, {"com.downloaded"}, downloaded},
        {"a partial download left over leaves the file", good, "{\"DefaultGames\": [{\"Bund", shipped, {"com.file"}, good},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        GamesWorld g;
        g.w.internet.online = false;
        if (row.file) g.WriteListText(*row.file);
        if (row.temp) g.WriteListText(*row.temp, "GamesConfig_temp.json");
        if (row.ship) g.ShipList(*row.ship);
        g.Open();
        ASSERT_TRUE(g.Settle());
        std::vector<std::string> ids;
        for (auto& game : g.games->ListGames) ids.push_back(game->BundleId);
        EXPECT_EQ(ids, row.games);
        // Every game in these lists is new, so the tab chosen first shows the whole list and the
        // cards must match it. With an empty list there are no cards.
        EXPECT_EQ(g.CardIds(), row.games);
        if (row.fileAfter) EXPECT_EQ(video_testing::ReadFile(g.w.Data() / "GamesConfig.json"), *row.fileAfter);
    }
}

TEST(GamesWindow, SwitchingTabsQuicklyLeavesOnlyTheLastTabsCards) {
    GamesWorld g;
    g.w.internet.online = false;
    std::vector<json> list;
    std::vector<std::string> own, other;
    // Long enough that the brand tab's cards are still coming when the last tab's wait is over.
    for (int i = 0; i < 24; ++i) {
        own.push_back("com.own" + std::to_string(i));
        // Only the first game is new, so the window opens on a New tab with the single card
        // com.own0, and the long Brand tab has not been filled yet.
        list.push_back(Game(own.back(), kBrand, i == 0));
    }
    for (int i = 0; i < 3; ++i) {
        other.push_back("com.other" + std::to_string(i));
        list.push_back(Game(other.back(), "Other"));
    }
    g.WriteList(List(list));
    g.Open();
    ASSERT_TRUE(g.Settle());
    ASSERT_THAT(g.CardIds(), ElementsAre("com.own0"));

    // During the slide out, then while the brand tab's cards are being made.
    g.controller->SelectgGameList(GameType::Other);
    // Shorter than the slide, so the next selection arrives while the old row is still on its way
    // out.
    g.w.RunFor(0.05);
    g.controller->SelectgGameList(GameType::Brand);
    g.w.RunFor(GamesController::kSlideSeconds + 0.05);
    // These three assertions guard the timing the test depends on. The Brand tab must have begun
    // its 24 cards and be far from done; if spawning became faster or slower, the last switch
    // would no longer interrupt it and the test would prove nothing.
    ASSERT_TRUE(g.controller->IsSpawning());
    ASSERT_GT(g.controller->Cards().size(), 0u);
    ASSERT_LT(g.controller->Cards().size(), 10u);
    g.controller->SelectgGameList(GameType::Other);
    ASSERT_TRUE(g.Settle());
    EXPECT_EQ(g.CardIds(), other);
    std::size_t cardObjects = 0;
    // Counts the living objects under the row and not the controller's own list, so a Brand card
    // that was made but forgotten by the controller would still show up here.
    for (const auto& child : g.cards->Children()) cardObjects += !child->IsDestroyed();
    EXPECT_EQ(cardObjects, other.size());
    EXPECT_NEAR(g.RowY(), GamesController::kRowY, 1e-4f);
    EXPECT_THAT(g.SelectedTabs(), ElementsAre(GameType::Other));
    EXPECT_NEAR(g.scroll->ContentLength(), GamesController::ContentLength(3, false), 1e-4f);
}

}  // namespace
