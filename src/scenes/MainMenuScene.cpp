// The main menu: a sunny landscape with the video window on it: the downloaded and liked list buttons, the
// season tabs and the strip of episode cards. Laid out on a 2048x1152 design (the art's menu size, cards 7
// units apart) that stays wholly visible at any window shape; the top bar and the strip hold to the left
// edge of the view.

#include <string>
#include <vector>

#include "framework/BackButtonInstaller.h"
#include "framework/CloseAppButton.h"
#include "framework/MenuEntryOperations.h"
#include "framework/OpenRateOrPushPopupOnStart.h"
#include "framework/ui/CameraAnchor.h"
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
#include "video/ButtonLoadList.h"
#include "video/PreviewInspector.h"
#include "video/PreviewLodDownloadManager.h"
#include "video/SeasonButton.h"
#include "video/SeasonController.h"
#include "video/SeriesController.h"
#include "video/SeriesForm.h"
#include "video/SeriesFormButtons.h"
#include "video/SeriesFormDownloadManager.h"

namespace scenes {

namespace {

using platform::Color;
using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

constexpr const char* kCardTemplate = "MainMenu/SeriesForm";
constexpr const char* kTabTemplate = "MainMenu/SeasonButton";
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

const Color kTitleColor = Color::FromRgba32(0x1E, 0x4E, 0x8C);
const Color kSelectedTabColor = Color::FromRgba32(0x8A, 0x3C, 0x00);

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
    auto& placeholder = AddSprite(root, "DefaultPicture", kMenuAtlas, "PreviewPlaceholder", {0, kPictureY, 0.4f}, kPictureSize / 2.56f);
    parts.defaultPicture = &placeholder.GetGameObject();
    auto& pictureObject = Child(root, "Picture", {0, kPictureY, 0.39f});
    parts.picture = &pictureObject.AddComponentDormant<platform::TexturedQuad>(Vec2{kPictureSize, kPictureSize});
    pictureObject.SetActive(false);
    // The rim's shadow falls to the lower right: the frame sits a little that way to hug the picture.
    AddSliced(root, "Frame", kMenuAtlas, "CardFrame", {kPictureSize * 100 + 30, kPictureSize * 100 + 30}, {0.08f, kPictureY - 0.1f, 0.3f});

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
    auto& progress = Child(root, "Progress", {-0.95f, kButtonRowY, 0.1f});
    auto& group = Child(progress, "Bar", {0, 0, 0});
    parts.progressBar = &platform::ProgressBar::Create(group, ui::kCommonAtlas, "ProgressTrack", "ProgressFill", 320, 56);
    parts.progressBarBg = &group;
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

void BuildTab(GameObject& root) {
    auto& tab = root.AddComponentDormant<video::SeasonButton>();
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

void BuildBackground(GameObject& root) {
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

void BuildMenu(platform::Scene& scene) {
    auto& cameraObject = scene.CreateRoot("Camera");
    auto& camera = ui::AddCamera(cameraObject, 0, Color::FromRgba32(0x7E, 0xCE, 0xF5));
    camera.SetDesignResolution(kDesignWidth, kDesignHeight);
    camera.SetAutoScale(platform::AutoScale::FitVisible);

    BuildBackground(scene.CreateRoot("Background"));

    auto& window = scene.CreateRoot("VideoWindow");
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

    // The playlists and the strip first (whose first selection starts the run's large-preview pass), then the
    // small previews (skipped when the menu reloads itself), then the launch counter with the rate prompt.
    auto& smallPreviews = scene.CreateRoot("PreviewLodDownloadManager").AddComponentDormant<video::PreviewLodDownloadManager>();
    std::vector<platform::Handle<framework::GameOperation>> operations;
    operations.push_back(platform::Component::MakeHandle<framework::GameOperation>(seasonController));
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
