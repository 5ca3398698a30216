/*
 * Builds the object trees of the popups and registers each builder with the world under a path.
 * Plain message windows are rows of data: a WindowLayout goes through BuildWindow, which puts
 * panel, ribbon, text and answer buttons under one window object. The rate popup, the parental
 * gate and the popup camera need wiring of their own, so each has a separate builder made from the
 * same small helpers. Positions, colliders and text boxes are in world units while sliced sprites
 * are sized in pixels, 100 to the unit, which is why sizes are divided by 100 or, for half an
 * extent, by 200.
 */
#include "scenes/PopupTemplates.h"

#include <optional>
#include <string>
#include <vector>

#include "framework/ui/Dialog.h"
#include "framework/ui/NumericParentalControlButton.h"
#include "framework/ui/ParentalControlQuestionLabel.h"
#include "framework/ui/ParentalControlTransitionButton.h"
#include "framework/ui/PopupCamera.h"
#include "framework/ui/PopupCloseButton.h"
#include "framework/ui/PopupId.h"
#include "framework/ui/PopupLocalizedText.h"
#include "framework/ui/PopupManager.h"
#include "framework/ui/PopupRate.h"
#include "framework/ui/PopupScreenWindow.h"
#include "framework/ui/SetDialogResult.h"
#include "framework/ui/TextLabelInput.h"
#include "framework/ui/UniversalSprite.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/InterfaceItem.h"
#include "platform/PressAnimation.h"
#include "platform/SlicedSprite.h"
#include "platform/Sprite.h"
#include "platform/TextLabel.h"
#include "platform/World.h"
#include "video/PauseVideoPlayerFromPopup.h"

namespace scenes {

namespace {

using framework::ModalResult;
using framework::PopupId;
using platform::Color;
using platform::GameObject;
using platform::TextAlignment;
using platform::Vec2;
using platform::Vec3;

constexpr const char* kCommon = "Common";
constexpr const char* kPopups = "Popups";

// The constants in this file are initialised from top to bottom, so the colours must stay above
// kNotNow, which copies kInk.
const Color kInk = Color::FromRgba32(40, 66, 112);
const Color kTitle = Color::White();
const Color kQuestion = Color::FromRgba32(232, 110, 32);
// The last argument is a zero alpha: the veil that takes this colour in BuildPopupCamera starts
// fully transparent.
const Color kDimming = Color::FromRgba32(14, 22, 48, 0);

// Nearer the camera than what they stand on.
constexpr float kOnPanel = -0.1f;
// These depths are local and add up through the parents: a title at kOnPanel on a ribbon at
// kOnPanel stands 0.2 in front of the window, level with a close button at kOnTop.
constexpr float kOnTop = -0.2f;

// The position is relative to the parent, so moving a parent carries its whole subtree with it.
GameObject& Child(GameObject& parent, std::string name, Vec3 position = {}) {
    auto& child = parent.CreateChild(std::move(name));
    child.GetTransform().SetLocalPosition(position);
    return child;
}

// Takes pixels, unlike the text boxes and colliders, so a caller with one size for both has to
// convert: 320 pixels here is 3.2 units there.
void Sliced(GameObject& object, const char* atlas, const char* sprite, Vec2 pixels) {
    object.AddComponentDormant<platform::SlicedSprite>(atlas, sprite, pixels);
}

// The scale goes on the object itself and would also shrink whatever hangs below it. Buttons
// therefore give their picture a separate child and keep collider and caption outside it.
platform::Sprite& Picture(GameObject& object, const char* atlas, const char* sprite, float scale = 1.0f) {
    object.GetTransform().SetLocalScale({scale, scale, 1});
    return object.AddComponentDormant<platform::Sprite>(atlas, sprite);
}

// Filled by position at the call sites, so the order of the fields is part of the contract; a new
// field belongs at the end.
struct TextStyle {
    float size = 30;
    Color color = kInk;
    // Box in world units. Left at zero, the label keeps its fixed size, and minSize and wrap are
    // ignored.
    Vec2 rect{};
    bool bold = false;
    TextAlignment alignment = TextAlignment::Center;
    // Lower limit for automatic sizing; the upper limit is size itself, so text shrinks to fit but
    // does not grow past its nominal size.
    float minSize = 18;
    bool wrap = true;
};

platform::TextLabel& Text(GameObject& object, const TextStyle& style) {
    auto& label = object.AddComponentDormant<platform::TextLabel>("", std::string(style.bold ? platform::Fonts::kBold : platform::Fonts::kRegular),
                                                                   style.size);
    label.SetColor(style.color);
    label.SetAlignment(style.alignment);
    // One positive side is enough to turn the box on. The digits of the parental gate pass an
    // empty rect and so stay at exactly 46.
    if (style.rect.x > 0 || style.rect.y > 0) {
        label.SetRectSize(style.rect);
        label.SetWordWrap(style.wrap);
        // Long translations shrink rather than spill out of the panel.
        label.SetAutoSize(true);
        label.SetFontSizeMin(style.minSize);
        label.SetFontSizeMax(style.size);
    }
    return label;
}

// Puts the label and the component holding its translation key on the same new object. The label
// is returned so that a caller can still get at the object, as the feedback placeholder in
// BuildRate does.
platform::TextLabel& LocalizedText(GameObject& parent, std::string name, Vec3 position, std::string key, const TextStyle& style) {
    auto& object = Child(parent, std::move(name), position);
    auto& label = Text(object, style);
    // The component gets the same bold flag that chose the label's font, so the two agree on the
    // weight.
    object.AddComponentDormant<framework::PopupLocalizedText>(std::move(key), style.bold);
    return label;
}

// A pressable sliced button with a caption; the caller adds what it does.
GameObject& Button(GameObject& parent, std::string name, Vec3 position, const char* sprite, Vec2 pixels, std::optional<std::string> captionKey,
                   Color captionColor = Color::White()) {
    auto& button = Child(parent, std::move(name), position);
    button.AddComponentDormant<platform::InterfaceItem>();
    // The hit area matches the picture: 320x112 pixels become 3.2x1.12 units.
    button.AddComponentDormant<platform::Collider>(Vec2{pixels.x / 100, pixels.y / 100});
    button.AddComponentDormant<platform::PressAnimation>();
    auto& face = Child(button, "Face");
    Sliced(face, kCommon, sprite, pixels);
    // Without a key the button stays bare. The caption box is 0.5 units narrower and 0.2 lower
    // than the button, so 320x112 pixels leave 2.7x0.92; with wrapping off, a long caption shrinks
    // from 34 towards 20 on a single line.
    if (captionKey)
        LocalizedText(button, "Caption", {0, 0.04f, kOnPanel}, *captionKey,
                      {34, captionColor, {pixels.x / 100 - 0.5f, pixels.y / 100 - 0.2f}, true, TextAlignment::Center, 20, false});
    return button;
}

// One button of an answer row: its text key, its face in the Common atlas and the result it gives
// the dialog. The caption is white unless set, which kNotNow does to get ink on its ButtonWhite
// face.
struct Answer {
    std::string key;
    const char* sprite;
    ModalResult result;
    Color caption = Color::White();
};

// The rows in RegisterPopupTemplates fill this by position, so reordering fields would silently
// move values. Copies share the sprite name pointers, which therefore have to outlive the
// registered template; string literals do.
struct WindowLayout {
    std::string title;
    std::string body;
    const char* art = nullptr;  // a picture of the Popups atlas above the text
    std::vector<Answer> answers;
    bool closeButton = true;
    // In pixels. BuildWindow derives the ribbon, the close button and the text width from it, but
    // the art, body and answer row sit at fixed heights tuned to this default.
    Vec2 panel{880, 580};
    const char* panelSprite = "PopupPanel";
};

// Height of the panel's centre in world units, shared by the message windows and the rate popup;
// the parental gate uses its own value.
constexpr float kPanelY = -0.1f;

// Hands back two things: the screen component as the result and the new window object through the
// pointer, whose old value is overwritten. Visible parts go under the window, while the root keeps
// the screen component.
framework::PopupScreenWindow& WindowScreen(GameObject& root, GameObject*& window) {
    auto& screen = root.AddComponentDormant<framework::PopupScreenWindow>();
    window = &Child(root, "Window");
    screen.SetWindow(window);
    return screen;
}

// The panel stays at depth zero as a sibling of the other parts, so these need a negative z to
// show in front of it.
GameObject& Panel(GameObject& window, Vec2 pixels, const char* sprite, float y) {
    auto& panel = Child(window, "Panel", {0, y, 0});
    Sliced(panel, kPopups, sprite, pixels);
    return panel;
}

void Ribbon(GameObject& window, const std::string& titleKey, float y, float widthPixels = 620) {
    auto& ribbon = Child(window, "Ribbon", {0, y, kOnPanel});
    Sliced(ribbon, kPopups, "PopupRibbon", {widthPixels, 104});
    LocalizedText(ribbon, "Title", {0, 0.06f, kOnPanel}, titleKey, {40, kTitle, {widthPixels / 100 - 2.0f, 0.8f}, true, TextAlignment::Center, 22, false});
}

// Shared by the message windows and the parental gate. The button carries no dialog result of its
// own; it is made known to the screen instead. The rate popup builds its own variant because its
// button has a different action.
void CloseButton(framework::AbstractPopupScreen& screen, GameObject& window, Vec3 position) {
    auto& button = Child(window, "Close", position);
    button.AddComponentDormant<platform::InterfaceItem>();
    button.AddComponentDormant<platform::Collider>(Vec2{1.04f, 1.04f});
    button.AddComponentDormant<platform::PressAnimation>();
    Picture(Child(button, "Face"), kCommon, "ButtonClose");
    button.AddComponentDormant<framework::PopupCloseButton>();
    screen.SetCloseButton(&button);
}

void AnswerRow(GameObject& window, const std::vector<Answer>& answers, float y) {
    const bool single = answers.size() == 1;
    const Vec2 pixels = single ? Vec2{360, 112} : Vec2{320, 112};
    const float spacing = 3.6f;
    // The first centre lies half the row's length to the left: one answer gives 0, two give -1.8
    // and then +1.8. With no answers the unsigned size wraps, but the loop does not run and the
    // value goes unused.
    const float first = -spacing * static_cast<float>(answers.size() - 1) / 2;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const auto& answer = answers[i];
        auto& button = Button(window, "Answer" + std::to_string(i), {first + spacing * static_cast<float>(i), y, kOnPanel}, answer.sprite,
                              pixels, answer.key, answer.caption);
        button.AddComponentDormant<framework::SetDialogResult>()._dialogResult = answer.result;
    }
}

// Lays out a message window from top to bottom. The layout is only read, so one layout can serve
// repeated builds.
void BuildWindow(GameObject& root, const WindowLayout& layout) {
    GameObject* window = nullptr;
    auto& screen = WindowScreen(root, window);
    root.AddComponentDormant<video::PauseVideoPlayerFromPopup>();
    // Upper edge of the panel: half of 580 pixels is 2.9 units, so -0.1 + 2.9 = 2.8. The ribbon
    // then sits at 2.65, across the edge, and the close button at (4.1, 2.5), inside the corner.
    const float top = kPanelY + layout.panel.y / 200;
    Panel(*window, layout.panel, layout.panelSprite, kPanelY);
    Ribbon(*window, layout.title, top - 0.15f);
    const float textWidth = layout.panel.x / 100 - 1.2f;
    // With art the body moves below the picture into a lower box with smaller type; without it,
    // the text takes over the space with a box 2.4 units high.
    if (layout.art) {
        Picture(Child(*window, "Art", {0, 1.05f, kOnPanel}), kPopups, layout.art);
        LocalizedText(*window, "Body", {0, -0.55f, kOnPanel}, layout.body, {30, kInk, {textWidth, 1.3f}});
    } else {
        LocalizedText(*window, "Body", {0, 0.45f, kOnPanel}, layout.body, {36, kInk, {textWidth, 2.4f}});
    }
    AnswerRow(*window, layout.answers, -2.0f);
    if (layout.closeButton) CloseButton(screen, *window, {layout.panel.x / 200 - 0.3f, top - 0.3f, kOnTop});
}

// Ready-made answers for the table below. Confirming is Ok and declining is Cancel whatever the
// colour, so code that opens a popup can test the result without knowing the button.
const Answer kYes{"Common.Yes", "ButtonCoral", ModalResult::Ok};
const Answer kNo{"Common.No", "ButtonGreen", ModalResult::Cancel};
const Answer kOk{"Common.Ok", "ButtonGreen", ModalResult::Ok};
const Answer kNotNow{"Common.NotNow", "ButtonWhite", ModalResult::Cancel, kInk};

// The rate popup: five smiles on the rating page, the feedback page behind it.
void BuildRate(GameObject& root) {
    // WindowScreen cannot be used here, since it creates a PopupScreenWindow and this popup needs
    // the PopupRate component, which knows about pages and feedback.
    auto& screen = root.AddComponentDormant<framework::PopupRate>();
    auto* window = &Child(root, "Window");
    screen.SetWindow(window);
    root.AddComponentDormant<video::PauseVideoPlayerFromPopup>();
    const Vec2 panel{880, 600};
    const float top = kPanelY + panel.y / 200;
    Panel(*window, panel, "PopupPanel", kPanelY);
    Ribbon(*window, "Popup.Rate.Title", top - 0.15f, 700);

    auto& page1 = Child(*window, "Page1");
    // Everything that belongs to one page hangs below a single object registered with the screen,
    // so a page can be switched as a whole. Panel, ribbon and close button stay outside and remain
    // for both.
    screen.AddPage1Object(page1);
    Picture(Child(page1, "Stars", {0, 1.45f, kOnPanel}), kPopups, "ArtStars");
    LocalizedText(page1, "Body", {0, 0.45f, kOnPanel}, "Popup.Rate.Body", {30, kInk, {7.6f, 1.0f}});
    auto& smiles = Child(page1, "Smiles", {0, -0.85f, kOnPanel});
    for (int power = 1; power <= 5; ++power) {
        // Power 3 sits in the middle: powers 1 to 5 land at -2.9, -1.45, 0, 1.45 and 2.9. The hit
        // areas are 1.2 wide, which leaves 0.25 between neighbours.
        auto& smile = Child(smiles, "Smile" + std::to_string(power), {(power - 3) * 1.45f, 0, 0});
        smile.AddComponentDormant<platform::InterfaceItem>();
        smile.AddComponentDormant<platform::Collider>(Vec2{1.2f, 1.2f});
        smile.AddComponentDormant<platform::PressAnimation>();
        Picture(Child(smile, "Face"), kPopups, ("Smile" + std::to_string(power)).c_str(), 0.9f);
        // The smile reports to this popup with its power, so the number in the sprite name and the
        // rating passed on come from the same loop counter.
        smile.AddComponentDormant<framework::PopupRateSmile>().SetPopup(&screen, power);
    }
    auto& notNow = Button(page1, "NotNow", {0, -2.2f, kOnPanel}, kNotNow.sprite, {320, 100}, kNotNow.key, kNotNow.caption);
    notNow.AddComponentDormant<framework::SetDialogResult>()._dialogResult = ModalResult::Cancel;

    auto& page2 = Child(*window, "Page2");
    screen.AddPage2Object(page2);
    // The feedback page starts hidden; otherwise both pages would be drawn over each other when
    // the popup opens.
    page2.SetActive(false);
    Picture(Child(page2, "Mail", {-3.0f, 1.3f, kOnPanel}), kPopups, "ArtMail", 0.8f);
    LocalizedText(page2, "Title", {0.9f, 1.55f, kOnPanel}, "Popup.Rate.Feedback.Title", {34, kInk, {5.6f, 0.7f}, true});
    LocalizedText(page2, "Body", {0.9f, 0.85f, kOnPanel}, "Popup.Rate.Feedback.Body", {26, kInk, {5.6f, 0.9f}});
    // The text field: a tap opens the keyboard; the placeholder shows while it is empty.
    auto& field = Child(page2, "Field", {0, -0.55f, kOnPanel});
    Sliced(field, kCommon, "InputField", {720, 150});
    field.AddComponentDormant<platform::InterfaceItem>();
    field.AddComponentDormant<platform::Collider>(Vec2{7.2f, 1.5f});
    // The input needs the object rather than the label, because it is the object that stands for
    // the empty state.
    auto& placeholder = LocalizedText(field, "Placeholder", {0, 0, kOnPanel}, "Popup.Rate.Feedback.Placeholder",
                                      {28, Color::FromRgba32(140, 160, 190), {6.6f, 1.2f}, false, TextAlignment::Left})
                            .GetGameObject();
    // Same place, size, box and alignment as the placeholder, so typed text begins exactly where
    // the hint stood.
    auto& typed = Child(field, "Text", {0, 0, kOnPanel});
    auto& typedLabel = Text(typed, {28, kInk, {6.6f, 1.2f}, false, TextAlignment::Left});
    auto& input = field.AddComponentDormant<framework::TextLabelInput>();
    input.SetInputField(&typedLabel);
    input.SetEmptyDisplayText(&placeholder);
    // Gives the popup access to the input, which lives on the field object several levels below
    // it.
    screen.SetFeedbackText(&input);

    // Send: green and tappable online, grey offline.
    auto& send = Child(page2, "Send", {0, -2.1f, kOnPanel});
    send.AddComponentDormant<platform::InterfaceItem>();
    auto& sendCollider = send.AddComponentDormant<platform::Collider>(Vec2{3.2f, 1.0f});
    send.AddComponentDormant<platform::PressAnimation>();
    // Both faces occupy the same spot as siblings of the caption, so the caption is shared and
    // stays in front of whichever face is visible.
    auto& online = Child(send, "Online");
    Sliced(online, kCommon, "ButtonGreen", {320, 100});
    auto& offline = Child(send, "Offline");
    Sliced(offline, kCommon, "ButtonGrey", {320, 100});
    LocalizedText(send, "Caption", {0, 0.04f, kOnPanel}, "Common.Send", {34, Color::White(), {2.7f, 0.8f}, true, TextAlignment::Center, 20, false});
    send.AddComponentDormant<framework::PopupRateButton>().SetPopup(&screen, framework::PopupRateButton::Kind::SendFeedback);
    // The watcher gets the collider along with the faces because looking grey is not enough: the
    // button must also stop taking taps.
    send.AddComponentDormant<framework::PopupRateInternetWatcher>().SetParts(&online, &offline, &sendCollider);

    // The close button asks before the popup goes.
    auto& close = Child(*window, "Close", {panel.x / 200 - 0.3f, top - 0.3f, kOnTop});
    close.AddComponentDormant<platform::InterfaceItem>();
    close.AddComponentDormant<platform::Collider>(Vec2{1.04f, 1.04f});
    close.AddComponentDormant<platform::PressAnimation>();
    Picture(Child(close, "Face"), kCommon, "ButtonClose");
    // Kind::Close routes the tap to the popup instead of closing directly, which is why the
    // CloseButton helper is not used here.
    close.AddComponentDormant<framework::PopupRateButton>().SetPopup(&screen, framework::PopupRateButton::Kind::Close);
    screen.SetCloseButton(&close);
}

// The parental gate: the question, ten digits and the unlock button.
void BuildParentalGate(GameObject& root) {
    GameObject* window = nullptr;
    auto& screen = WindowScreen(root, window);
    const Vec2 panel{1080, 600};
    // This window sits lower than the others: its upper edge is at -0.3 + 3.0 = 2.7, which puts
    // the ribbon at 2.55 and the close button at (5.1, 2.4).
    const float y = -0.3f;
    const float top = y + panel.y / 200;
    Panel(*window, panel, "PopupPanelSky", y);
    Ribbon(*window, "Popup.ParentalControl.Title", top - 0.15f);
    Picture(Child(*window, "Lock", {-4.3f, 1.55f, kOnPanel}), kPopups, "ArtParentLock", 0.55f);
    LocalizedText(*window, "Body", {0.3f, 1.55f, kOnPanel}, "Popup.ParentalControl.Body", {30, kInk, {8.2f, 0.6f}});
    auto& question = Child(*window, "Question", {0.3f, 0.85f, kOnPanel});
    auto& questionLabel = Text(question, {46, kQuestion, {8.6f, 0.8f}, true, TextAlignment::Center, 24});
    // The label stays without text here; the question component is handed the label so that it can
    // show the question in it.
    question.AddComponentDormant<framework::ParentalControlQuestionLabel>().SetLabel(&questionLabel);

    auto& digits = Child(*window, "Digits", {0, -0.45f, kOnPanel});
    for (int d = 0; d < 10; ++d) {
        // Ten keys centred on 4.5: digit 0 is at -4.59 and digit 9 at 4.59, and their outer edges
        // at 5.07 stay within the panel's half width of 5.4. The 1.02 step against 0.96 hit areas
        // leaves a small gap between keys.
        auto& digit = Child(digits, "Digit" + std::to_string(d), {(static_cast<float>(d) - 4.5f) * 1.02f, 0, 0});
        digit.AddComponentDormant<platform::InterfaceItem>();
        digit.AddComponentDormant<platform::Collider>(Vec2{0.96f, 0.96f});
        digit.AddComponentDormant<platform::PressAnimation>();
        auto& button = digit.AddComponentDormant<framework::NumericParentalControlButton>();
        // Must equal the digit drawn on the key below, since this is the value the button stands
        // for.
        button._number = d;
        auto& unpicked = Child(digit, "Unpicked");
        Picture(unpicked, kPopups, "DigitButton", 0.8f);
        auto& picked = Child(digit, "Picked");
        Picture(picked, kPopups, "DigitButtonPicked", 0.8f);
        // Each face goes to the button in the role it plays; swapping the two calls would show
        // picked keys as unpicked.
        button.AddUnpickedObject(unpicked);
        button.AddPickedObject(picked);
        auto& number = Child(digit, "Number", {0, 0.03f, kOnPanel});
        Text(number, {46, Color::White(), {}, true}).SetText(std::to_string(d));
    }

    auto& unlock = Child(*window, "Unlock", {0, -2.15f, kOnPanel});
    unlock.AddComponentDormant<platform::InterfaceItem>();
    unlock.AddComponentDormant<platform::Collider>(Vec2{3.6f, 1.12f});
    unlock.AddComponentDormant<platform::PressAnimation>();
    // Holds the two faces of the unlock button, green when unlocked and grey when locked. The
    // caption is a sibling of both and so belongs to either state.
    auto& transition = unlock.AddComponentDormant<framework::ParentalControlTransitionButton>();
    auto& open = Child(unlock, "Unlocked");
    Sliced(open, kCommon, "ButtonGreen", {360, 112});
    auto& locked = Child(unlock, "Locked");
    Sliced(locked, kCommon, "ButtonGrey", {360, 112});
    transition.AddUnlockedObject(open);
    transition.AddLockedObject(locked);
    LocalizedText(unlock, "Caption", {0, 0.04f, kOnPanel}, "Common.Continue", {34, Color::White(), {3.1f, 0.9f}, true, TextAlignment::Center, 20, false});

    CloseButton(screen, *window, {panel.x / 200 - 0.3f, top - 0.3f, kOnTop});
}

// The manager lives on the root and the camera on a child. The order is bottom up: camera, veil
// and block are made first, then joined in the PopupCamera, which is finally given to the manager.
void BuildPopupCamera(GameObject& root) {
    auto& manager = root.AddComponentDormant<framework::PopupManager>();
    auto& cameraObject = Child(root, "PopupCamera");
    cameraObject.SetLayer(framework::PopupCamera::kPopupLayer);
    auto& camera = cameraObject.AddComponentDormant<platform::Camera>();
    camera.SetDesignResolution(1280, 720);
    camera.SetAutoScale(platform::AutoScale::FitHeight);
    camera.SetDepth(framework::PopupCamera::kCameraDepth);
    // The mask has to match the layer set on the camera's objects: something left on another layer
    // would not be drawn by this camera.
    camera.SetCullingMask(framework::PopupCamera::kPopupLayerMask);
    auto& popupCamera = cameraObject.AddComponentDormant<framework::PopupCamera>();

    // Behind every popup (they stand at 80 and nearer): a dark veil and the block that catches stray touches.
    auto& dummy = Child(cameraObject, "Dummy", {0, 0, 100});
    dummy.SetLayer(framework::PopupCamera::kPopupLayer);
    // The huge scale makes up for tiny parts: the collider's 0.01 side becomes 60 units, far
    // beyond the 12.8x7.2 units of the design, so wide screens are covered too.
    dummy.GetTransform().SetLocalScale({6000, 6000, 1});
    auto& sprite = dummy.AddComponentDormant<platform::Sprite>(kCommon, "White");
    sprite.SetColor(kDimming);
    auto& fade = dummy.AddComponentDormant<framework::ToolkitUniversalSprite>();
    fade.SetTarget(&sprite);
    auto& collider = dummy.AddComponentDormant<platform::Collider>(Vec2{0.01f, 0.01f});
    // Off until a popup needs it; an enabled block would swallow touches meant for the scene while
    // no popup is open.
    collider.SetEnabled(false);
    popupCamera.SetParts(&camera, &fade, &collider);
    manager.SetPopupCamera(&popupCamera);
}

// The path follows the enumerator's name, so PopupId::PopupRate becomes "Popups/PopupRate" and
// renaming an enumerator changes its path. The name PopupCamera is taken by the camera template
// under the same prefix.
std::string TemplatePath(PopupId id) { return "Popups/" + platform::EnumToString(id); }

}  // namespace

void RegisterPopupTemplates(platform::World& world) {
    world.RegisterPrefab(std::string(kPopupCameraTemplate), BuildPopupCamera);

    // Trailing fields left out of a row keep their defaults: panel, panel sprite and a close
    // button. PopupNoInternet is the one row that switches the close button off, leaving its Ok
    // answer as the button to press.
    const std::vector<std::pair<PopupId, WindowLayout>> windows = {
        {PopupId::PopupNoInternet, {"Popup.NoInternet.Title", "Popup.NoInternet.Body", "ArtNoInternet", {kOk}, false}},
        {PopupId::PopupDeleteAll, {"Common.Allert.Attention", "Popup.DeleteAll.Body", "ArtTrash", {kYes, kNo}}},
        {PopupId::PopupDeleteDownloading, {"Common.Allert.Attention", "Popup.DeleteDownloading.Body", "ArtDownload", {kYes, kNo}}},
        {PopupId::PopupPush, {"Popup.Push.Title", "Popup.Push.Body", "ArtBell", {{"Popup.Push.Allow", "ButtonGreen", ModalResult::Ok}, kNotNow}}},
        {PopupId::PopupAbortDownloadingSeries, {"Common.Allert.Attention", "Popup.AbortDownload.Body", "ArtDownload", {kYes, kNo}}},
        {PopupId::PopupDeleteSeries, {"Common.Allert.Attention", "Popup.DeleteSeries.Body", "ArtTrash", {kYes, kNo}}},
        {PopupId::PopupDownloadError, {"Popup.DownloadError.Title", "Popup.DownloadError.Body", "ArtDownloadError", {kOk}}},
        {PopupId::PopupBase, {"Common.AppName", "Popup.NewSeries.Body", "ArtStars", {kOk}}},
        {PopupId::PopupPushN, {"Popup.Push.Title", "Popup.Push.Body", "ArtBell", {{"Popup.Push.Allow", "ButtonGreen", ModalResult::Ok}, kNotNow}}},
        {PopupId::PopupNewGame, {"Popup.NewGame.Title", "Popup.NewGame.Body", "ArtGift", {{"Popup.NewGame.Open", "ButtonGreen", ModalResult::Ok}, kNotNow}}},
        {PopupId::PopupNewSeries, {"Popup.NewSeries.Title", "Popup.NewSeries.Body", "ArtStars", {{"Series.Watch", "ButtonGreen", ModalResult::Ok}}}},
        {PopupId::PopupOnNotifications,
         {"Popup.OnNotifications.Title", "Popup.OnNotifications.Body", "ArtBell", {kOk, kNotNow}}},
        {PopupId::PopupNotReadyGame, {"Popup.NotReadyGame.Title", "Popup.NotReadyGame.Body", "ArtGift", {kOk}}},
        {PopupId::PopupExit,
         {"Common.Allert.Attention", "Common.Allert.CloseApp.Body", nullptr,
          {{"Common.Allert.CloseApp.Yes", "ButtonCoral", ModalResult::Ok}, {"Common.Allert.CloseApp.No", "ButtonGreen", ModalResult::Cancel}}}},
    };
    // The lambda copies the row. It runs when the template is built, long after this local table
    // is gone, so capturing by reference would dangle.
    for (const auto& [id, layout] : windows)
        world.RegisterPrefab(TemplatePath(id), [layout](GameObject& root) { BuildWindow(root, layout); });
    // These two ids have builders of their own and must stay out of the table, or their paths
    // would be registered twice.
    world.RegisterPrefab(TemplatePath(PopupId::PopupRate), BuildRate);
    world.RegisterPrefab(TemplatePath(PopupId::PopupParentControlAge), BuildParentalGate);
}

}  // namespace scenes
