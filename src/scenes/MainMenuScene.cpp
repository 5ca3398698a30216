// The main menu: a sunny landscape with three windows on it, one in view at a time, and the window buttons
// in the upper right corner. Laid out on a 2048x1152 design (the art's menu size, cards 7 units apart) that
// stays wholly visible at any window shape.
//
// Sections: the shared builders; the episode card and the season tab; the background; the video window (list
// buttons, season tabs, strip, delete-all and search buttons) and its search panel; the games window with its
// card and tab; the settings window with its pages; the window buttons; the scene's composition.

#include <string>
#include <utility>
#include <vector>

#include "framework/BackButtonInstaller.h"
#include "framework/CloseAppButton.h"
#include "framework/MenuEntryOperations.h"
#include "framework/OpenRateOrPushPopupOnStart.h"
#include "framework/SoundGroup.h"
#include "framework/ui/AbstractOpenUrlButton.h"
#include "framework/ui/CameraAnchor.h"
#include "framework/ui/FeedbackButtons.h"
#include "framework/ui/PopupLocalizedText.h"
#include "framework/ui/SwitchSoundGroupButton.h"
#include "framework/ui/LocalizationLabel.h"
#include <utility>

#include "platform/Container.h"
#include "platform/GameObject.h"
#include "platform/ProgressBar.h"
#include "platform/ScrollableArea.h"
#include "platform/TexturedQuad.h"
#include "platform/World.h"
#include "scenes/SceneCatalog.h"
#include "scenes/UiBuilders.h"
#include "video/ButtonDeleteAllSeries.h"
#include "video/ButtonGameList.h"
#include "video/ButtonLoadList.h"
#include "video/FormGame.h"
#include "video/GamesController.h"
#include "video/JsonAllGames.h"
#include "video/PageController.h"
#include "video/PageSnapScrollArea.h"
#include "video/PreviewInspector.h"
#include "video/PreviewLodDownloadManager.h"
#include "video/PublisherButtons.h"
#include "video/SearchController.h"
#include "video/SearchPanelParts.h"
#include "video/SearchResult.h"
#include "video/SeasonButton.h"
#include "video/SeasonController.h"
#include "video/SeriesController.h"
#include "video/SeriesForm.h"
#include "video/SeriesFormButtons.h"
#include "video/SeriesFormDownloadManager.h"
#include "video/Window.h"
#include "video/WindowButtons.h"
#include "video/WindowController.h"

namespace scenes {

namespace {

using platform::Color;
using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

constexpr const char* kCardTemplate = "MainMenu/SeriesForm";
constexpr const char* kTabTemplate = "MainMenu/SeasonButton";
constexpr const char* kSearchRowTemplate = "MainMenu/SearchResult";
constexpr const char* kGameCardTemplate = "MainMenu/FormGame";
constexpr const char* kGameTabTemplate = "MainMenu/ButtonGameList";
// The app's own brand: its games make the games window's brand tab.
constexpr const char* kOwnBrand = "Wendle";
constexpr const char* kMenuAtlas = "Menu";
constexpr const char* kIconsAtlas = "Icons";
constexpr const char* kBackgroundAtlas = "Background";
constexpr int kDesignWidth = 2048;
constexpr int kDesignHeight = 1152;
// Card geometry in world units.
constexpr float kCardWidth = 6.4f;
constexpr float kCardHeight = 8.5f;
constexpr float kPictureSize = 5.4f;
constexpr float kPictureY = 1.25f;
constexpr float kButtonRowY = -3.2f;

// The search panel: its field near the top of the screen, the rows below it.
constexpr float kSearchFieldY = 4.75f;
constexpr float kSearchListTop = 3.9f;
constexpr float kSearchListLength = 8.1f;  // nine rows
constexpr float kRowWidth = 8.8f;

const Color kTitleColor = Color::FromRgba32(0x1E, 0x4E, 0x8C);
const Color kSelectedTabColor = Color::FromRgba32(0x8A, 0x3C, 0x00);
const Color kHintColor = Color::FromRgba32(0x8A, 0x9B, 0xB5);
const Color kBackdrop = Color::FromRgba32(14, 22, 48, 140);
const Color kGameTitleColor = Color::FromRgba32(0xFF, 0xD5, 0x4A);

GameObject& Child(GameObject& parent, std::string name, Vec3 position) {
    auto& object = parent.CreateChild(std::move(name));
    object.GetTransform().SetLocalPosition(position);
    return object;
}

platform::Sprite& AddSprite(GameObject& parent, std::string name, const char* atlas, std::string sprite, Vec3 position,
                            float scale = 1.0f) {
    auto& object = Child(parent, std::move(name), position);
    object.GetTransform().SetLocalScale({scale, scale, 1});
    return object.AddComponentDormant<platform::Sprite>(atlas, std::move(sprite));
}

platform::SlicedSprite& AddSliced(GameObject& parent, std::string name, const char* atlas, std::string sprite, Vec2 pixels,
                                  Vec3 position) {
    auto& object = Child(parent, std::move(name), position);
    return object.AddComponentDormant<platform::SlicedSprite>(atlas, std::move(sprite), pixels);
}

platform::TextLabel& AddText(GameObject& parent, std::string name, Vec3 position, float fontSize, Vec2 boxPixels, Color color,
                             bool bold = true) {
    auto& object = Child(parent, std::move(name), position);
    auto& label = ui::AddLabel(object, "", fontSize, boxPixels, color, bold);
    label.SetSortingOrder(0);
    return label;
}

// A text table key of a label that follows the language.
struct TextKey {
    explicit TextKey(const char* key) : value(key) {}
    const char* value;
};

platform::TextLabel& AddLocalizedText(GameObject& parent, std::string name, Vec3 position, TextKey key, float fontSize, Vec2 boxPixels,
                                      Color color, bool bold = true) {
    auto& label = AddText(parent, std::move(name), position, fontSize, boxPixels, color, bold);
    // Long translations shrink rather than spill out of their box.
    label.SetAutoSize(true);
    label.SetFontSizeMin(18);
    label.SetFontSizeMax(fontSize);
    label.GetGameObject().AddComponentDormant<framework::PopupLocalizedText>(key.value, bold);
    return label;
}

// A tappable sprite: its picture, a hit box, a press animation and the control T.
template <class T>
T& AddTouchSprite(GameObject& parent, std::string name, const char* atlas, std::string sprite, Vec3 position, Vec2 hitUnits,
                  float scale = 1.0f) {
    auto& picture = AddSprite(parent, std::move(name), atlas, std::move(sprite), position, scale);
    auto& object = picture.GetGameObject();
    object.AddComponentDormant<platform::Collider>(Vec2{hitUnits.x / scale, hitUnits.y / scale});
    object.AddComponentDormant<platform::InterfaceItem>();
    object.AddComponentDormant<platform::PressAnimation>();
    return object.AddComponentDormant<T>();
}

// A plain object with a hit box that swallows touches while it is shown.
GameObject& AddBlocker(GameObject& parent, std::string name, Vec3 position, Vec2 size) {
    auto& object = Child(parent, std::move(name), position);
    object.AddComponentDormant<platform::Collider>(size);
    object.AddComponentDormant<platform::InterfaceItem>();
    object.SetActive(false);
    return object;
}

// A card's picture: the placeholder until a picture shows, the picture itself and a rim. The rim's window is
// the picture's size and centred on it, so the rim hides the picture's square corners; the art leaves more
// room below the rim (for its shadow), hence the taller frame set a little lower.
template <class Parts>
void AddCardPicture(GameObject& card, const char* frameSprite, Parts& parts) {
    auto& placeholder = AddSprite(card, "DefaultPicture", kMenuAtlas, "PreviewPlaceholder", {0, kPictureY, 0.4f}, kPictureSize / 2.56f);
    parts.defaultPicture = &placeholder.GetGameObject();
    auto& pictureObject = Child(card, "Picture", {0, kPictureY, 0.39f});
    parts.picture = &pictureObject.AddComponentDormant<platform::TexturedQuad>(Vec2{kPictureSize, kPictureSize});
    pictureObject.SetActive(false);
    AddSliced(card, "Frame", kMenuAtlas, frameSprite, {kPictureSize * 100 + 40, kPictureSize * 100 + 48}, {0, kPictureY - 0.05f, 0.3f});
}

// The episode card. Children nearer the camera have smaller z.
void BuildCard(GameObject& card) {
    auto& form = card.AddComponentDormant<video::SeriesForm>();
    video::SeriesForm::Parts parts;
    auto& root = card.CreateChild("View");
    parts.view = &root;

    auto& body = AddSliced(root, "Body", kMenuAtlas, "CardBack", {kCardWidth * 100, kCardHeight * 100}, {0, 0, 0.5f});
    parts.body = &body.GetGameObject();
    auto& promoBody = AddSliced(root, "PromoBody", kMenuAtlas, "CardBackPromo", {kCardWidth * 100, kCardHeight * 100}, {0, 0, 0.5f});
    parts.promoBody = &promoBody.GetGameObject();
    promoBody.GetGameObject().SetActive(false);

    // The picture: the placeholder until a preview shows, a frame rounding its corners, the play mark.
    AddCardPicture(root, "CardFrame", parts);

    auto& watch = AddTouchSprite<video::ButtonWatchVideo>(root, "PlayPicture", kMenuAtlas, "PreviewPlayIcon", {0, kPictureY, 0.2f},
                                                         {kPictureSize, kPictureSize});
    watch.SetSeriesForm(&form);
    parts.iconPlay = &watch.GetGameObject();

    auto& badge = AddSprite(root, "NumberBadge", kMenuAtlas, "NumberBadge", {-2.45f, kPictureY + 2.45f, 0.1f}, 1.05f);
    parts.index = &AddText(badge.GetGameObject(), "Index", {0, 0.02f, -0.05f}, 40, {80, 60}, kTitleColor);
    auto& newBadge = AddSprite(root, "NewBadge", kMenuAtlas, "BadgeNew", {2.1f, kPictureY + 2.5f, 0.1f}, 0.95f);
    parts.newBadge = &newBadge.GetGameObject();
    auto& durationHolder = Child(root, "DurationHolder", {1.95f, kPictureY - 2.2f, 0.1f});
    auto& pill = AddSliced(durationHolder, "Pill", kMenuAtlas, "DurationPill", {150, 56}, {0, 0, 0});
    parts.duration = &AddText(pill.GetGameObject(), "Duration", {0, 0.01f, -0.05f}, 30, {140, 50}, Color::White());

    parts.title = &AddText(root, "Title", {0, -2.0f, 0.1f}, 44, {kCardWidth * 100 - 60, 130}, kTitleColor);

    // The button row.
    auto& loadObject = Child(root, "Download", {-1.9f, kButtonRowY, 0.1f});
    auto& loadBg = loadObject.AddComponentDormant<platform::SlicedSprite>(ui::kCommonAtlas, "ButtonWhite", Vec2{210, 112});
    auto& loadIcon = AddSprite(loadObject, "Icon", kIconsAtlas, "IconDownload", {0, 0.04f, -0.05f}, 0.9f);
    loadObject.AddComponentDormant<platform::Collider>(Vec2{2.1f, 1.12f});
    loadObject.AddComponentDormant<platform::InterfaceItem>();
    loadObject.AddComponentDormant<platform::PressAnimation>();
    auto& load = loadObject.AddComponentDormant<video::ButtonLoadVideo>();
    load.SetLooks(&loadIcon, &loadBg);
    load.SetSeriesForm(&form);
    parts.btnLoad = &load;

    auto& watchButton = AddTouchSprite<video::ButtonWatchVideo>(root, "Watch", kMenuAtlas, "CardPlay", {-1.9f, kButtonRowY, 0.1f},
                                                               {1.28f, 1.28f}, 0.95f);
    watchButton.SetSeriesForm(&form);
    parts.btnWatch = &watchButton.GetGameObject();
    auto& remove = AddTouchSprite<video::ButtonDeleteVideo>(root, "Delete", kMenuAtlas, "CardDelete", {-1.9f, kButtonRowY, 0.1f},
                                                           {1.12f, 1.12f});
    remove.SetSeriesForm(&form);
    parts.btnDelete = &remove.GetGameObject();

    auto& like = AddTouchSprite<video::ButtonAddLike>(root, "Like", kMenuAtlas, "CardLike", {1.9f, kButtonRowY, 0.1f}, {1.12f, 1.12f});
    like.SetSeriesForm(&form);
    parts.btnAddLike = &like.GetGameObject();
    auto& unlike =
        AddTouchSprite<video::ButtonDeleteLike>(root, "Unlike", kMenuAtlas, "CardUnlike", {1.9f, kButtonRowY, 0.1f}, {1.12f, 1.12f});
    unlike.SetSeriesForm(&form);
    parts.btnDeleteLike = &unlike.GetGameObject();

    auto& store = ui::AddButton<video::ButtonCrossPromoTransition>(root, "Store", "ButtonGreen", {420, 112}, "", 36);
    store.GetGameObject().GetTransform().SetLocalPosition({0, kButtonRowY, 0.1f});
    auto& storeLabel = AddText(store.GetGameObject(), "Label", {0, 0.03f, -0.05f}, 36, {380, 90}, Color::White());
    storeLabel.GetGameObject().AddComponentDormant<framework::LocalizationLabel>(video::SeriesForm::kStoreButtonKey);
    store.SetLabel(&storeLabel);
    store.SetSeriesForm(&form);
    parts.btnCrossPromoTransition = &store.GetGameObject();

    // The download progress, in place of the download button; the stop button shows in the downloaded list.
    // The card places the bar's parts in units of a 3.84-unit bar (its fill starts 1.92 left of its centre);
    // the group is scaled so that the bar shows 3.2 units wide.
    auto& progress = Child(root, "Progress", {-0.95f, kButtonRowY, 0.1f});
    progress.GetTransform().SetLocalScale({320.0f / 384.0f, 320.0f / 384.0f, 1});
    auto& group = Child(progress, "Bar", {0, 0, 0});
    parts.progressBar = &platform::ProgressBar::Create(group, ui::kCommonAtlas, "ProgressTrack", "ProgressFill", 384, 56 * 384.0f / 320.0f);
    parts.progressBarBg = &parts.progressBar->Background()->GetGameObject();
    parts.progressBarSprite = &parts.progressBar->Fill()->GetGameObject();
    progress.SetActive(true);
    auto& stop = AddTouchSprite<video::ButtonAbortDownloadSeries>(root, "Stop", kMenuAtlas, "CardAbort", {0.7f, kButtonRowY, 0.05f},
                                                                 {1.0f, 1.0f}, 0.85f);
    stop.SetSeriesForm(&form);
    parts.btnStopLoading = &stop.GetGameObject();
    stop.GetGameObject().SetActive(false);
    group.SetActive(true);
    parts.progressBar->GetGameObject().SetActive(false);

    form.SetParts(parts);
}

// A tab's hit box, press animation, idle and selected looks with their name labels, and the control T.
template <class T>
void BuildTabOf(GameObject& root) {
    auto& tab = root.AddComponentDormant<T>();
    root.AddComponentDormant<platform::Collider>(Vec2{2.55f, 1.05f});
    root.AddComponentDormant<platform::InterfaceItem>();
    root.AddComponentDormant<platform::PressAnimation>();
    auto& idle = AddSliced(root, "Idle", kMenuAtlas, "TabIdle", {255, 105}, {0, 0, 0});
    auto& selected = AddSliced(root, "Selected", kMenuAtlas, "TabSelected", {265, 115}, {0, 0, 0});
    auto& idleName = AddText(idle.GetGameObject(), "Name", {0, 0.04f, -0.05f}, 34, {220, 80}, kTitleColor);
    auto& selectedName = AddText(selected.GetGameObject(), "Name", {0, 0.04f, -0.05f}, 36, {230, 84}, kSelectedTabColor);
    // The names come on two balanced lines; a long one ("Морские приключения") shrinks to fit its tab
    // instead of wrapping out of it.
    for (auto* name : {&idleName, &selectedName}) {
        name->SetWordWrap(false);
        name->SetAutoSize(true);
        name->SetFontSizeMin(12);
        name->SetFontSizeMax(name->FontSize());
    }
    selected.GetGameObject().SetActive(false);
    tab.SetLooks(&idle.GetGameObject(), &selected.GetGameObject(), &idleName, &selectedName);
}

void BuildTab(GameObject& root) { BuildTabOf<video::SeasonButton>(root); }

}  // namespace

void BuildMenuBackground(GameObject& root) {
    // The sky stretches far past any window's edges; the hills repeat every 10 units. A screen taller than
    // the design (4:3, 5:4) sees past the sky's ends: its top colour goes on above it and the grass's own
    // colour below the hills, each a single row of the picture stretched far out.
    auto& sky = AddSprite(root, "Sky", kBackgroundAtlas, "SkyGradient", {0, 0, 9}, 1);
    sky.GetGameObject().GetTransform().SetLocalScale({400, 5.2f, 1});
    // Scaled 800 times, one row of either picture is 8 units tall: the top row of the sky from its top edge
    // (6.6) up, the bottom row of the grass from the hills' foot (-5.85) down.
    auto& skyTop = AddSprite(root, "SkyTop", kBackgroundAtlas, "SkyGradient", {0, 6.6f + 8, 9}, 1);
    skyTop.GetGameObject().GetTransform().SetLocalScale({400, 800, 1});
    skyTop.SetPivot(platform::Vec2{0.5f, 1.0f});
    skyTop.SetClip(platform::Rect{0, 1.0f - 1.0f / 256, 1, 1.0f / 256});
    auto& ground = AddSprite(root, "Ground", kBackgroundAtlas, "HillsFront", {0, -5.85f - 8, 7.9f}, 1);
    ground.GetGameObject().GetTransform().SetLocalScale({8, 800, 1});
    ground.SetPivot(platform::Vec2{0.5f, 0.0f});
    ground.SetClip(platform::Rect{0, 0, 1, 1.0f / 170});
    AddSprite(root, "Sun", kBackgroundAtlas, "Sun", {8.9f, 4.5f, 8.5f}, 0.8f);
    AddSprite(root, "Rainbow", kBackgroundAtlas, "Rainbow", {-3.0f, -1.6f, 8.6f}, 1.2f);
    AddSprite(root, "Cloud1", kBackgroundAtlas, "Cloud1", {-7.2f, 2.2f, 8.2f}, 0.9f);
    AddSprite(root, "Cloud2", kBackgroundAtlas, "Cloud2", {4.6f, 1.2f, 8.2f}, 0.9f);
    AddSprite(root, "Cloud3", kBackgroundAtlas, "Cloud3", {1.2f, 3.1f, 8.2f}, 1.0f);
    AddSprite(root, "Balloon", kBackgroundAtlas, "Balloon", {-10.8f, 0.8f, 8.3f}, 0.9f);
    for (int i = -3; i <= 3; ++i) {
        AddSprite(root, "HillsBack" + std::to_string(i), kBackgroundAtlas, "HillsBack", {i * 10.0f, -5.9f, 8.0f});
        AddSprite(root, "HillsFront" + std::to_string(i), kBackgroundAtlas, "HillsFront", {i * 10.0f + 4.0f, -5.9f, 7.9f});
    }
    AddSprite(root, "Tree", kBackgroundAtlas, "Tree", {-9.6f, -5.0f, 7.95f}, 0.9f);
    AddSprite(root, "Bush", kBackgroundAtlas, "Bush", {9.4f, -5.6f, 7.85f});
}

platform::SlicedSprite& AddWindowPanel(GameObject& root) { return AddSliced(root, "Panel", kMenuAtlas, "MenuPanel", {1560, 880}, {0, -0.55f, 1}); }

platform::Camera& AddMenuCamera(GameObject& object) {
    auto& camera = ui::AddCamera(object, 0, Color::FromRgba32(0x7E, 0xCE, 0xF5));
    camera.SetDesignResolution(kDesignWidth, kDesignHeight);
    camera.SetAutoScale(platform::AutoScale::FitVisible);
    return camera;
}

namespace {

// A sliced button with a caption in the middle and the control T.
template <class T>
T& AddCaptionButton(GameObject& parent, std::string name, Vec3 position, const char* sprite, Vec2 pixels, TextKey caption) {
    auto& button = Child(parent, std::move(name), position);
    button.AddComponentDormant<platform::SlicedSprite>(ui::kCommonAtlas, sprite, pixels);
    button.AddComponentDormant<platform::Collider>(Vec2{pixels.x / 100, pixels.y / 100});
    button.AddComponentDormant<platform::InterfaceItem>();
    button.AddComponentDormant<platform::PressAnimation>();
    AddLocalizedText(button, "Caption", {0, 0.04f, -0.05f}, caption, 34, {pixels.x - 50, pixels.y - 20}, Color::White());
    return button.AddComponentDormant<T>();
}

// A round button (of the Common atlas unless told) with an optional icon on it, the control T and a caption
// below it.
template <class T>
T& AddRoundButton(GameObject& parent, std::string name, Vec3 position, const char* sprite, const char* icon, TextKey caption,
                  const char* atlas = ui::kCommonAtlas) {
    auto& button = AddTouchSprite<T>(parent, std::move(name), atlas, sprite, position, {1.28f, 1.28f});
    if (icon) AddSprite(button.GetGameObject(), "Icon", kIconsAtlas, icon, {0, 0.04f, -0.05f}, 0.9f);
    AddLocalizedText(parent, button.GetGameObject().Name() + "Caption", {position.x, position.y - 1.05f, position.z}, caption, 30, {300, 70},
                     kTitleColor);
    return button;
}

struct VideoWindowParts {
    platform::Camera* camera = nullptr;
    GameObject* window = nullptr;
    video::SeasonController* seasonController = nullptr;
};

VideoWindowParts BuildVideoWindow(platform::Scene& scene, platform::Camera& camera) {
    auto& window = scene.CreateRoot("VideoWindow");
    window.AddComponentDormant<video::Window>().Type = video::WindowId::Video;
    // The top bar, held to the upper left corner of the view.
    auto& topBar = Child(window, "TopBar", {0, 0, 0});
    topBar.AddComponentDormant<framework::CameraAnchor>(framework::AnchorPoint::UpperLeft, Vec2{0, 0}).SetAnchorCamera(&camera);
    auto& listButtons = Child(topBar, "ListButtons", {0, 0, 0});
    auto& downloads = AddTouchSprite<video::ButtonLoadList>(listButtons, "DownloadedList", kMenuAtlas, "ListDownloadedOff", {0.85f, -0.85f, 0},
                                                           {1.2f, 1.2f});
    auto& downloadsOn = AddSprite(downloads.GetGameObject(), "On", kMenuAtlas, "ListDownloadedOn", {0, 0, -0.01f});
    auto& likes = AddTouchSprite<video::ButtonLoadList>(listButtons, "LikedList", kMenuAtlas, "ListLikedOff", {2.15f, -0.85f, 0}, {1.2f, 1.2f});
    auto& likesOn = AddSprite(likes.GetGameObject(), "On", kMenuAtlas, "ListLikedOn", {0, 0, -0.01f});
    downloads.GetGameObject().SetActive(false);
    auto& tabRow = Child(topBar, "Seasons", {3.3f, -0.85f, 0});
    auto& tabTemplate = Child(tabRow, "SeasonTemplate", {0, 0, 0});
    BuildTab(tabTemplate);

    // The strip: the area's window starts at the left edge of the view; its hit box covers the cards' row.
    auto& stripAnchor = Child(window, "StripAnchor", {0, 0, 1});
    stripAnchor.AddComponentDormant<framework::CameraAnchor>(framework::AnchorPoint::MiddleLeft, Vec2{0, 0}).SetAnchorCamera(&camera);
    auto& strip = Child(stripAnchor, "Strip", {0, 1.45f, 0});
    strip.AddComponentDormant<platform::Collider>(Vec2{60, kCardHeight + 0.4f}, Vec2{30, -1.92f});
    strip.AddComponentDormant<platform::InterfaceItem>();
    auto& scroll = strip.AddComponentDormant<platform::ScrollableArea>();
    auto& rowStart = Child(strip, "Content", {0, 0, 0});
    auto& waypoint = Child(rowStart, "Waypoint", {kCardWidth / 2 + 0.325f, video::SeriesController::kRowY, -0.5f});
    scroll.SetContentContainer(&rowStart);

    // Blockers sit nearer the camera than anything they cover.
    auto& blockers = scene.CreateRoot("Blockers");
    blockers.GetTransform().SetLocalPosition({0, 0, -2});
    auto& blockScreen = AddBlocker(blockers, "BlockScreen", {0, 0, 0}, {400, 400});
    auto& uiBlocker = AddBlocker(blockers, "UiBlocker", {0, 0, 0}, {400, 400});
    auto& blockTabs = AddBlocker(topBar, "BlockSeasons", {20, -0.85f, -2}, {400, 1.6f});
    auto& blockTabButtons = AddBlocker(topBar, "BlockSeasonsButtons", {20, -0.85f, -2}, {400, 1.6f});

    auto& controllers = scene.CreateRoot("Controllers");
    auto& inspector = controllers.AddComponentDormant<video::PreviewInspector>();
    auto& seriesController = controllers.AddComponentDormant<video::SeriesController>();
    auto& steps = scene.CreateRoot("SeasonController");
    auto& seasonController = steps.AddComponentDormant<video::SeasonController>();

    inspector.Setup(&scroll, &seriesController);
    seriesController.SetCardTemplate(kCardTemplate);
    seriesController.SetWaypoint(&waypoint);
    seriesController.SetSeasonController(&seasonController);
    seriesController.SetScroll(&scroll);
    seriesController.SetBlockers(&blockScreen, &blockTabs, &blockTabButtons);
    seriesController.SetPreviewInspector(&inspector);
    seriesController.SetCamera(&camera);

    downloads.Setup(video::SeasonId::DownloadList, &seasonController, &downloadsOn.GetGameObject(), nullptr);
    likes.Setup(video::SeasonId::LikeList, &seasonController, &likesOn.GetGameObject(), nullptr);
    seasonController.SetTabTemplate(&tabTemplate, kTabTemplate, &tabRow);
    seasonController.SetSeriesController(&seriesController);
    seasonController.SetListButtons(&downloads, &likes);
    seasonController.SetUiBlocker(&uiBlocker);

    // The downloaded list's delete-all button, below the cards; the season tabs show it with that list.
    auto& bottomBar = Child(window, "BottomBar", {0, 0, 0});
    bottomBar.AddComponentDormant<framework::CameraAnchor>(framework::AnchorPoint::LowerCenter, Vec2{0, 0}).SetAnchorCamera(&camera);
    auto& deleteAll = AddCaptionButton<video::ButtonDeleteAllSeries>(bottomBar, "DeleteAll", {0, 0.55f, 0}, "ButtonCoral", {460, 96},
                                                                     TextKey("Menu.DeleteAll"));
    deleteAll.SetSeasonController(&seasonController);
    deleteAll.GetGameObject().SetActive(false);
    seasonController.SetDeleteAllButton(&deleteAll.GetGameObject());
    return {&camera, &window, &seasonController};
}

// The search: the button in the video window's upper right corner, left of the window buttons, and the
// panel it opens over the window: a veil, the field with its close button, the hint and the rows.
void BuildSearch(const VideoWindowParts& video) {
    auto& bar = Child(*video.window, "SearchBar", {0, 0, 0});
    bar.AddComponentDormant<framework::CameraAnchor>(framework::AnchorPoint::UpperRight, Vec2{0, 0}).SetAnchorCamera(video.camera);
    auto& search = AddTouchSprite<video::ButtonSearch>(bar, "Search", kMenuAtlas, "SearchButton", {-5.1f, -0.85f, 0}, {1.2f, 1.2f});
    auto& activeIcon = AddSprite(search.GetGameObject(), "Active", kMenuAtlas, "SearchActive", {0, 0, -0.01f}).GetGameObject();
    activeIcon.SetActive(false);

    // Nearer the camera than the strip's blockers, so that nothing of the window answers while it is open.
    auto& panel = Child(*video.window, "SearchPanel", {0, 0, -3});
    auto& controller = panel.AddComponentDormant<video::SearchController>();
    auto& input = Child(panel, "Input", {0, 0, 0});
    input.SetActive(false);
    auto& veil = AddSprite(input, "Veil", ui::kCommonAtlas, "White", {0, 0, 1.0f});
    veil.GetGameObject().GetTransform().SetLocalScale({6000, 6000, 1});
    veil.SetColor(kBackdrop);
    veil.GetGameObject().AddComponentDormant<platform::Collider>(Vec2{0.01f, 0.01f});
    veil.GetGameObject().AddComponentDormant<platform::InterfaceItem>();

    auto& field = Child(input, "Field", {0, kSearchFieldY, 0});
    field.AddComponentDormant<platform::SlicedSprite>(kMenuAtlas, "SearchField", Vec2{900, 104});
    field.AddComponentDormant<platform::Collider>(Vec2{9.0f, 1.04f});
    field.AddComponentDormant<platform::InterfaceItem>();
    auto& glass = AddSprite(field, "Icon", kIconsAtlas, "IconSearch", {-3.95f, 0.02f, -0.05f}, 0.7f);
    glass.SetColor(kTitleColor);
    auto& typed = AddText(field, "Text", {-0.1f, 0.02f, -0.05f}, 40, {700, 80}, kTitleColor, false);
    typed.SetAlignment(platform::TextAlignment::Left);
    typed.SetWordWrap(false);
    auto& placeholder = AddLocalizedText(field, "Placeholder", {-0.1f, 0.02f, -0.05f}, TextKey("Search.Title"), 40, {700, 80}, kHintColor, false);
    placeholder.SetAlignment(platform::TextAlignment::Left);
    auto& fieldInput = field.AddComponentDormant<video::SearchInputField>();
    fieldInput.SetInputField(&typed);
    fieldInput.SetEmptyDisplayText(&placeholder.GetGameObject());

    auto& close = AddTouchSprite<video::ButtonCloseInput>(field, "Close", kMenuAtlas, "SearchClose", {4.05f, 0.02f, -0.1f}, {0.9f, 0.9f}, 0.8f);
    close.SetTargets(&input, &activeIcon);

    // The hint, on a dark pill so that it reads over any card.
    auto& hint = AddSliced(input, "Hint", kMenuAtlas, "DurationPill", {kRowWidth * 100, 80},
                           {0, kSearchListTop - video::SearchController::kRowStep / 2, 0});
    AddLocalizedText(hint.GetGameObject(), "Text", {0, 0.02f, -0.05f}, TextKey("Search.Hint"), 36, {kRowWidth * 100 - 60, 70}, Color::White());

    // The rows' list: a vertical area standing at the first row's centre, its hit box covering the rows below.
    const float firstRow = kSearchListTop - video::SearchController::kRowStep / 2;
    auto& list = Child(input, "Results", {0, firstRow, 0});
    list.AddComponentDormant<platform::Collider>(Vec2{kRowWidth + 0.4f, kSearchListLength},
                                                 Vec2{0, video::SearchController::kRowStep / 2 - kSearchListLength / 2});
    list.AddComponentDormant<platform::InterfaceItem>();
    auto& area = list.AddComponentDormant<platform::ScrollableArea>();
    area.SetAxis(platform::ScrollAxis::Vertical);
    area.SetVisibleAreaLength(kSearchListLength);
    auto& content = Child(list, "Content", {0, 0, 0});
    area.SetContentContainer(&content);

    controller.SetInput(&fieldInput, &input);
    controller.SetResultTemplate(kSearchRowTemplate);
    controller.SetScrollBar(&area);
    controller.SetIcons(&activeIcon, &hint.GetGameObject());
    controller.SetResultLinks(video.seasonController, &veil.GetGameObject());
    search.SetSearchController(&controller);
}

void BuildSearchRow(GameObject& root) {
    root.AddComponentDormant<platform::SlicedSprite>(kMenuAtlas, "SearchResultRow", Vec2{kRowWidth * 100, 80});
    root.AddComponentDormant<platform::Collider>(Vec2{kRowWidth, 0.8f});
    root.AddComponentDormant<platform::InterfaceItem>();
    root.AddComponentDormant<platform::PressAnimation>();
    auto& row = root.AddComponentDormant<video::SearchResult>();
    auto& text = AddText(root, "Text", {0, 0.03f, -0.05f}, 36, {kRowWidth * 100 - 70, 70}, kTitleColor);
    text.SetAlignment(platform::TextAlignment::Left);
    text.SetWordWrap(false);
    text.SetAutoSize(true);
    text.SetFontSizeMin(22);
    text.SetFontSizeMax(36);
    row.SetText(&text);
}

// A window's see-through panel and its title.
GameObject& BuildWindowFrame(platform::Scene& scene, std::string name, video::WindowId type, video::Window*& window) {
    auto& root = scene.CreateRoot(std::move(name));
    window = &root.AddComponentDormant<video::Window>();
    window->Type = type;
    AddWindowPanel(root);
    return root;
}

// A card of the games window: the game's picture (a tap on it, or on the store button, opens the game's
// store page), its free or paid badge, its name on a dark ribbon (a white run of it stands out) and its
// description.
void BuildGameCard(GameObject& card) {
    auto& form = card.AddComponentDormant<video::FormGame>();
    video::FormGame::Parts parts;
    AddSliced(card, "Body", kMenuAtlas, "GameCardBack", {kCardWidth * 100, kCardHeight * 100}, {0, 0, 0.5f});
    AddCardPicture(card, "GameCardFrame", parts);
    auto& pictureButton = Child(card, "PictureButton", {0, kPictureY, 0.25f});
    pictureButton.AddComponentDormant<platform::Collider>(Vec2{kPictureSize, kPictureSize});
    pictureButton.AddComponentDormant<platform::InterfaceItem>();
    pictureButton.AddComponentDormant<video::ButtonOpenGame>().SetForm(&form);
    auto& open = AddTouchSprite<video::ButtonOpenGame>(card, "Open", kMenuAtlas, "ButtonOpenGame", {2.15f, kPictureY - 2.15f, 0.1f},
                                                       {1.12f, 1.12f});
    open.SetForm(&form);

    auto& free = AddSprite(card, "Free", kMenuAtlas, "BadgeFree", {-2.15f, kPictureY - 2.15f, 0.1f}, 0.9f);
    parts.buttonFree = &free.GetGameObject();
    auto& paid = AddSprite(card, "Paid", kMenuAtlas, "BadgePaid", {-2.15f, kPictureY - 2.15f, 0.1f}, 0.9f);
    parts.buttonBuy = &paid.GetGameObject();
    paid.GetGameObject().SetActive(false);

    auto& ribbon = AddSliced(card, "TitleRibbon", ui::kCommonAtlas, "ButtonPurple", {kCardWidth * 100 - 50, 100}, {0, -2.1f, 0.1f});
    ribbon.SetColor({0.62f, 0.55f, 0.78f, 1});  // deeper, so the name's two colours both read on it
    parts.title = &AddText(ribbon.GetGameObject(), "Title", {0, 0.04f, -0.05f}, 38, {kCardWidth * 100 - 100, 76}, kGameTitleColor);
    parts.title->SetWordWrap(false);
    parts.title->SetAutoSize(true);
    parts.title->SetFontSizeMin(22);
    parts.title->SetFontSizeMax(38);
    parts.description = &AddText(card, "Description", {0, -3.3f, 0.1f}, 28, {kCardWidth * 100 - 70, 130}, kTitleColor, false);
    parts.description->SetAutoSize(true);
    parts.description->SetFontSizeMin(18);
    parts.description->SetFontSizeMax(28);
    form.SetParts(parts);
}

void BuildGameTab(GameObject& root) { BuildTabOf<video::ButtonGameList>(root); }

// The games window: the tabs along the top (newest, the app's own brand, the others) and the cards of the
// chosen tab in a strip that stops on a card after a swipe; the list and the pictures load when the window
// is made.
video::Window& BuildGamesWindow(platform::Scene& scene, platform::Camera& camera) {
    auto& root = scene.CreateRoot("GamesWindow");
    auto& window = root.AddComponentDormant<video::Window>();
    window.Type = video::WindowId::Games;
    auto& topBar = Child(root, "TopBar", {0, 0, 0});
    topBar.AddComponentDormant<framework::CameraAnchor>(framework::AnchorPoint::UpperLeft, Vec2{0, 0}).SetAnchorCamera(&camera);
    auto& tabRow = Child(topBar, "Tabs", {0.55f, -0.85f, 0});

    auto& stripAnchor = Child(root, "StripAnchor", {0, 0, 1});
    stripAnchor.AddComponentDormant<framework::CameraAnchor>(framework::AnchorPoint::MiddleLeft, Vec2{0, 0}).SetAnchorCamera(&camera);
    auto& strip = Child(stripAnchor, "Strip", {0, 1.45f, 0});
    strip.AddComponentDormant<platform::Collider>(Vec2{60, kCardHeight + 0.4f}, Vec2{30, video::GamesController::kRowY});
    strip.AddComponentDormant<platform::InterfaceItem>();
    auto& scroll = strip.AddComponentDormant<platform::ScrollableArea>();
    auto& snap = strip.AddComponentDormant<video::PageSnapScrollArea>();
    snap.SetScrollableArea(&scroll);
    auto& content = Child(strip, "Content", {0, 0, 0});
    scroll.SetContentContainer(&content);
    // Out of view until the first tab's cards are made.
    auto& cards = Child(content, "Cards", {kCardWidth / 2 + 0.325f, video::GamesController::kRowHiddenY, -0.5f});

    auto& controller = Child(root, "GamesController", {0, 0, 0}).AddComponentDormant<video::GamesController>();
    controller.SetTabTemplate(kGameTabTemplate, &tabRow);
    controller.SetCardTemplate(kGameCardTemplate, &cards);
    controller.SetBrand(kOwnBrand);
    controller.SetScroll(&scroll, &snap);
    controller.SetCamera(&camera);
    Child(root, "Games", {0, 0, 0}).AddComponentDormant<video::JsonAllGames>().SetGamesController(&controller);
    return window;
}

struct SettingsWindowParts {
    video::Window* window = nullptr;
    video::PageController* pages = nullptr;
};

// A tab of the settings window's pages.
video::ButtonSubscriptPage& AddPageTab(GameObject& parent, std::string name, Vec3 position, TextKey caption, video::PageController& pages,
                                       int index) {
    auto& tab = Child(parent, std::move(name), position);
    tab.AddComponentDormant<platform::Collider>(Vec2{3.2f, 1.05f});
    tab.AddComponentDormant<platform::InterfaceItem>();
    tab.AddComponentDormant<platform::PressAnimation>();
    auto& button = tab.AddComponentDormant<video::ButtonSubscriptPage>();
    auto& idle = AddSliced(tab, "Idle", kMenuAtlas, "TabIdle", {320, 105}, {0, 0, 0});
    auto& selected = AddSliced(tab, "Selected", kMenuAtlas, "TabSelected", {330, 115}, {0, 0, 0});
    AddLocalizedText(idle.GetGameObject(), "Name", {0, 0.04f, -0.05f}, caption, 34, {280, 80}, kTitleColor);
    AddLocalizedText(selected.GetGameObject(), "Name", {0, 0.04f, -0.05f}, caption, 36, {290, 84}, kSelectedTabColor);
    button.Setup(&pages, index, &selected.GetGameObject(), &idle.GetGameObject());
    return button;
}

// The settings window: two pages behind tabs. The child's page has the sound switches and the button that
// cancels every download; the parents' page the rate, mail, publisher's page and policy buttons.
SettingsWindowParts BuildSettingsWindow(platform::Scene& scene) {
    SettingsWindowParts parts;
    auto& root = BuildWindowFrame(scene, "SettingsWindow", video::WindowId::Settings, parts.window);
    auto& pagesObject = Child(root, "Pages", {0, 0, 0});
    auto& pages = pagesObject.AddComponentDormant<video::PageController>();
    parts.pages = &pages;
    auto& tabs = Child(root, "Tabs", {0, 3.3f, 0});
    auto& generalTab = AddPageTab(tabs, "General", {-1.75f, 0, 0}, TextKey("Menu.Window.Settings"), pages, 0);
    auto& parentsTab = AddPageTab(tabs, "Parents", {1.75f, 0, 0}, TextKey("Popup.ParentalControl.Title"), pages, 1);

    auto& general = Child(pagesObject, "General", {0, 0, 0});
    auto& sound = AddRoundButton<framework::SwitchSoundGroupButton>(general, "Sound", {-1.75f, 1.0f, 0}, "ButtonSoundOn", nullptr,
                                                                    TextKey("Settings.Sound"));
    auto& soundOff = AddSprite(sound.GetGameObject(), "Off", ui::kCommonAtlas, "ButtonSoundOff", {0, 0, -0.01f});
    sound.SetGroups({framework::SoundGroup::Sfx});
    sound.SetDeactivatedSprites({soundOff.GetGameObject().GetHandle()});
    auto& music = AddRoundButton<framework::SwitchSoundGroupButton>(general, "Music", {1.75f, 1.0f, 0}, "ButtonRoundBlue", "IconMusic",
                                                                    TextKey("Settings.Music"));
    auto& musicOff = AddSprite(music.GetGameObject(), "Off", ui::kCommonAtlas, "ButtonRoundGrey", {0, 0, -0.01f});
    AddSprite(musicOff.GetGameObject(), "Icon", kIconsAtlas, "IconMusic", {0, 0.04f, -0.05f}, 0.9f);
    music.SetGroups({framework::SoundGroup::Music});
    music.SetDeactivatedSprites({musicOff.GetGameObject().GetHandle()});
    AddCaptionButton<video::ButtonSetRestartCondition>(general, "CancelDownloads", {0, -2.1f, 0}, "ButtonCoral", {720, 112},
                                                       TextKey("Settings.CancelDownloads"));

    auto& parents = Child(pagesObject, "Parents", {0, 0, 0});
    AddRoundButton<framework::RateButton>(parents, "Rate", {-5.25f, 1.0f, 0}, "ButtonRoundYellow", "IconStar", TextKey("Settings.Rate"));
    AddRoundButton<framework::BaseFeedbackButon>(parents, "Feedback", {-1.75f, 1.0f, 0}, "ButtonRoundGreen", "IconMail",
                                                 TextKey("Settings.Feedback"));
    AddRoundButton<video::PublisherButton>(parents, "Publisher", {1.75f, 1.0f, 0}, "ButtonPublisher", nullptr, TextKey("Settings.Publisher"),
                                           kMenuAtlas);
    AddRoundButton<video::AnotherAppsButton>(parents, "MoreApps", {5.25f, 1.0f, 0}, "ButtonMoreApps", nullptr, TextKey("Settings.MoreApps"),
                                             kMenuAtlas);
    AddCaptionButton<framework::TermsOfUseUrlButton>(parents, "TermsOfUse", {-3.0f, -2.1f, 0}, "ButtonBlue", {520, 112},
                                                     TextKey("Common.TermsOfUse"));
    AddCaptionButton<framework::PrivacyPolicyUrlButton>(parents, "PrivacyPolicy", {3.0f, -2.1f, 0}, "ButtonBlue", {520, 112},
                                                        TextKey("Common.PrivacyPolicy"));

    pages.SetPages({&general, &parents}, {&generalTab, &parentsTab});
    return parts;
}

// The window buttons, held to the upper right corner over every window.
void BuildWindowButtons(platform::Scene& scene, platform::Camera& camera, video::WindowController& controller) {
    auto& root = scene.CreateRoot("WindowButtons");
    root.GetTransform().SetLocalPosition({0, 0, -1});
    root.AddComponentDormant<framework::CameraAnchor>(framework::AnchorPoint::UpperRight, Vec2{0, 0}).SetAnchorCamera(&camera);
    struct Entry {
        const char* name;
        const char* sprite;
        video::WindowId type;
        float x;
    };
    for (const Entry& e : {Entry{"Video", "WindowVideo", video::WindowId::Video, -3.65f}, Entry{"Games", "WindowGames", video::WindowId::Games, -2.25f},
                           Entry{"Settings", "WindowSettings", video::WindowId::Settings, -0.85f}})
        AddTouchSprite<video::ButtonOpenWindow>(root, e.name, kMenuAtlas, e.sprite, {e.x, -0.85f, 0}, {1.3f, 1.3f}).Setup(&controller, e.type);
}

void BuildMenu(platform::Scene& scene) {
    auto& camera = AddMenuCamera(scene.CreateRoot("Camera"));
    BuildMenuBackground(scene.CreateRoot("Background"));
    const auto video = BuildVideoWindow(scene, camera);
    BuildSearch(video);
    auto& games = BuildGamesWindow(scene, camera);
    const auto settings = BuildSettingsWindow(scene);

    auto& windows = scene.CreateRoot("WindowController").AddComponentDormant<video::WindowController>();
    windows.SetWindows({video.window->GetComponent<video::Window>(), &games, settings.window});
    windows.SetPageController(settings.pages);
    BuildWindowButtons(scene, camera, windows);

    // The playlists and the strip first (whose first selection starts the run's large-preview pass), then the
    // small previews (skipped when the menu reloads itself), then the launch counter with the rate prompt.
    auto& smallPreviews = scene.CreateRoot("PreviewLodDownloadManager").AddComponentDormant<video::PreviewLodDownloadManager>();
    std::vector<platform::Handle<framework::GameOperation>> operations;
    operations.push_back(platform::Component::MakeHandle<framework::GameOperation>(*video.seasonController));
    operations.push_back(platform::Component::MakeHandle<framework::GameOperation>(smallPreviews));
    auto& ratePrompt = scene.CreateRoot("OpenRateOrPushPopupOnStart").AddComponentDormant<framework::OpenRateOrPushPopupOnStart>();
    operations.push_back(platform::Component::MakeHandle<framework::GameOperation>(ratePrompt));
    auto& runner = scene.CreateRoot("MenuEntryOperations").AddComponentDormant<framework::MenuEntryOperations>();
    runner.SetOperations(std::move(operations));
}

}  // namespace

void RegisterMainMenuScene(platform::World& world) {
    world.RegisterPrefab(kCardTemplate, [](GameObject& root) { BuildCard(root); });
    world.RegisterPrefab(kTabTemplate, [](GameObject& root) { BuildTab(root); });
    world.RegisterPrefab(kSearchRowTemplate, [](GameObject& root) { BuildSearchRow(root); });
    world.RegisterPrefab(kGameCardTemplate, [](GameObject& root) { BuildGameCard(root); });
    world.RegisterPrefab(kGameTabTemplate, [](GameObject& root) { BuildGameTab(root); });
    world.RegisterScene("MainMenu", [](platform::Scene& scene) {
        scene.AddInstaller([](platform::Container& container) { video::BindSeriesDownloads(container); });
        BuildMenu(scene);
        // The back key closes the top popup, else asks whether to leave the app.
        auto& closeApp = scene.CreateRoot("CloseApp");
        auto& closeAppItem = closeApp.AddComponentDormant<platform::InterfaceItem>();
        closeApp.AddComponentDormant<framework::CloseAppButton>();
        scene.AddInstaller([&closeAppItem](platform::Container& c) { framework::BackButtonInstaller(nullptr, &closeAppItem).InstallBindings(c); });
    });
}

}  // namespace scenes
