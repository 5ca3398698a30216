// The first-launch windows of the logo scene: a cream panel with a ribbon title over the dimmed scene, a
// picture on the left and the window's texts and buttons on the right.

#include <string>

#include "framework/ui/AbstractOpenUrlButton.h"
#include "framework/ui/TextLabelInput.h"
#include "framework/ui/UniversalSprite.h"
#include "framework/ui/logo/AgeKeypad.h"
#include "framework/ui/logo/KeypadWindowVerifyAge.h"
#include "framework/ui/logo/LogoButtons.h"
#include "framework/ui/logo/WindowAskForConsent.h"
#include "framework/ui/logo/WindowVerifyAge.h"
#include "framework/ui/logo/WindowsTermsOfUse.h"
#include "platform/Collider.h"
#include "platform/Fonts.h"
#include "platform/GameObject.h"
#include "platform/InterfaceItem.h"
#include "platform/PressAnimation.h"
#include "platform/ScreenKeyboard.h"
#include "platform/SlicedSprite.h"
#include "platform/Sprite.h"
#include "platform/TextLabel.h"
#include "scenes/LogoSceneParts.h"

namespace scenes::logo {

namespace {

using platform::Color;
using platform::GameObject;
using platform::TextAlignment;
using platform::Vec2;
using platform::Vec3;
namespace Screens = framework::Logo::DefaultScreens;
namespace Keypad = framework::Logo::DefaultScreens::Age;

constexpr const char* kPopups = "Popups";
constexpr float kPanelY = -0.2f;
const Vec2 kPanelPixels{980, 620};
const Color kInk = Color::FromRgba32(40, 66, 112);
// Texts and buttons stand right of the picture.
constexpr float kContentX = 1.05f;
// A 116-pixel button centred here ends at -3.08, a little above the panel's lower edge at -3.3.
constexpr float kButtonRowY = -2.5f;

// The dimmed scene behind the panel, which also keeps touches from what lies under it.
GameObject& WindowFrame(GameObject& root, const std::string& titleKey) {
    // The frame is a child of the root, while the window's component sits on the root itself, so
    // the frame can be hidden without switching that component's object off. Depths inside it fall
    // toward the camera: dimming 0.5, panel 0.4, ribbon 0.3, contents 0.2.
    auto& window = Child(root, "Window", {0, 0, kWindowsZ});
    // Sized to cover any window shape while small enough to be drawn from one picture made once.
    auto& dim = Picture(Child(window, "Dimming", {0, 0, 0.5f}), "Common", "White");
    dim.GetGameObject().GetTransform().SetLocalScale({2600, 1400, 1});
    dim.SetColor(Color::FromRgba32(14, 22, 48, 90));
    // The hit box is scaled with its object: 0.01 times 2600 by 1400 gives 26 by 14 units, well
    // past the 12.8 by 7.2 design. The panel has no hit box of its own, so touches between the
    // buttons land here too.
    dim.GetGameObject().AddComponentDormant<platform::Collider>(Vec2{0.01f, 0.01f});
    dim.GetGameObject().AddComponentDormant<platform::InterfaceItem>();
    Child(window, "Panel", {0, kPanelY, 0.4f}).AddComponentDormant<platform::SlicedSprite>(kPopups, "PopupPanel", kPanelPixels);
    // Centred on y -0.2 + 3.1 - 0.05 = 2.85, so the ribbon straddles the panel's top edge.
    auto& ribbon = Child(window, "Ribbon", {0, kPanelY + kPanelPixels.y / 200 - 0.05f, 0.3f});
    ribbon.AddComponentDormant<platform::SlicedSprite>(kPopups, "PopupRibbon", Vec2{600, 112});
    LocalizedText(ribbon, "Title", {0, 0.07f, -0.05f}, titleKey, {44, Color::White(), {4.9f, 0.72f}, true});
    return window;
}

// The style of a window's running text: ink colour, regular weight, and a box that makes
// LocalizedText wrap and shrink it.
TextStyle Body(Vec2 rect, float size = 32, TextAlignment alignment = TextAlignment::Left) { return {size, kInk, rect, false, alignment}; }

// Shorthand that passes its arguments on to the component's constructor. The object holds the
// component; the reference is for wiring it to others.
template <class T, class... Args>
T& Add(GameObject& object, Args&&... args) {
    return object.AddComponentDormant<T>(std::forward<Args>(args)...);
}

}  // namespace

// The component goes on the root before the buttons are made, because the accept button takes its
// address.
framework::AbstractLogoWindow& BuildTermsWindow(GameObject& windows) {
    auto& root = Child(windows, "TermsOfUse");
    auto& window = WindowFrame(root, "Logo.TermsOfUse.Title");
    auto& terms = Add<framework::WindowsTermsOfUse>(root);
    terms.SetWindow(&window);
    Picture(Child(window, "Picture", {-3.25f, 0.2f, 0.2f}), "Logo", "ArtScroll", 1.1f);
    // 5.9 units wide around x 1.05, so the text runs from -1.9 to 4.0, between the picture and the
    // panel's right edge at 4.9.
    LocalizedText(window, "Body", {kContentX, 0.75f, 0.2f}, "Logo.TermsOfUse.Body", Body({5.9f, 2.3f}, 34));
    // The links pass the parental gate before the page opens.
    Add<framework::TermsOfUseUrlButton>(CaptionButton(window, "TermsLink", {kContentX - 1.75f, -1.05f, 0.2f}, "ButtonBlue", {330, 96}, "Common.TermsOfUse"));
    // The two links stand 1.75 either side of the content's middle, at x -0.7 and 2.8. At 3.3
    // units wide each, that leaves a gap of 0.2 between them; wider buttons would need a wider
    // spacing.
    Add<framework::PrivacyPolicyUrlButton>(
        CaptionButton(window, "PrivacyLink", {kContentX + 1.75f, -1.05f, 0.2f}, "ButtonBlue", {330, 96}, "Common.PrivacyPolicy"));
    // Centred on the panel rather than on the content column, as it answers for the whole window.
    Add<Screens::ButtonAccept>(CaptionButton(window, "Accept", {0, kButtonRowY, 0.2f}, "ButtonGreen", {420, 116}, "Logo.TermsOfUse.Accept"), &terms);
    return terms;
}

// Three pages share one frame: the question and one result page per answer. They lie in the same
// place, so the window must show one at a time.
framework::AbstractLogoWindow& BuildConsentWindow(GameObject& windows) {
    auto& root = Child(windows, "AskForConsent");
    auto& window = WindowFrame(root, "Logo.Consent.Title");
    auto& consent = Add<framework::WindowAskForConsent>(root);
    auto& start = Child(window, "StartPage", {0, 0, 0.2f});
    LocalizedText(start, "Body", {0, 0.5f, 0}, "Logo.Consent.Body", Body({8.6f, 2.6f}, 34, TextAlignment::Center));
    // Both answers use the same button type and report to the same window; the last argument tells
    // them apart, true for agreeing and false for refusing.
    Add<Screens::ButtonConsentResult>(CaptionButton(start, "Agree", {-2.3f, kButtonRowY, 0}, "ButtonGreen", {400, 116}, "Logo.Consent.Agree"),
                                      &consent, true);
    Add<Screens::ButtonConsentResult>(
        CaptionButton(start, "Disagree", {2.3f, kButtonRowY, 0}, "ButtonCoral", {400, 116}, "Logo.Consent.Disagree"), &consent, false);
    // Each answer has its page with its own way on.
    auto page = [&](const char* name, const char* key) -> GameObject& {
        // Made at the same place and depth as the start page, which it replaces.
        auto& object = Child(window, name, {0, 0, 0.2f});
        LocalizedText(object, "Body", {0, 0.5f, 0}, key, Body({8.6f, 2.6f}, 36, TextAlignment::Center));
        // Both result pages go on through the same kind of button as the terms window, handed this
        // window instead.
        Add<Screens::ButtonAccept>(CaptionButton(object, "Continue", {0, kButtonRowY, 0}, "ButtonGreen", {400, 116}, "Common.Continue"), &consent);
        return object;
    };
    auto& agree = page("AgreePage", "Logo.Consent.AgreeResult");
    auto& disagree = page("DisagreePage", "Logo.Consent.DisagreeResult");
    // The order carries the meaning: start page, then the page for agreeing, then the one for
    // refusing. Swapping the last two would pair each answer with the wrong text.
    consent.SetPages(&window, {&start}, {&agree}, {&disagree});
    return consent;
}

// A field for typing the age, with the accept button beside it. The parts are made first and
// joined at the end, since the button needs the window and the window needs the button.
framework::AbstractLogoWindow& BuildTypedAgeWindow(GameObject& windows) {
    auto& root = Child(windows, "VerifyAge");
    auto& window = WindowFrame(root, "Logo.Age.Title");
    auto& age = Add<Screens::WindowVerifyAge>(root);
    Picture(Child(window, "Picture", {-3.2f, -0.35f, 0.2f}), "Logo", "ArtCake", 1.3f);
    LocalizedText(window, "Body", {kContentX, 1.25f, 0.2f}, "Logo.Age.Body", Body({5.9f, 1.0f}, 36, TextAlignment::Center));

    auto& fieldObject = Child(window, "AgeField", {kContentX - 0.75f, -0.7f, 0.2f});
    fieldObject.AddComponentDormant<platform::SlicedSprite>("Common", "InputField", Vec2{340, 170});
    // The field's 340x170 pixels in units; change both together so that the whole picture stays
    // touchable.
    fieldObject.AddComponentDormant<platform::Collider>(Vec2{3.4f, 1.7f});
    fieldObject.AddComponentDormant<platform::InterfaceItem>();
    // A plain label with no localization component: it shows what is typed, not a text from the
    // table.
    auto& digits = Child(fieldObject, "Text", {0, 0.02f, -0.05f})
                       .AddComponentDormant<platform::TextLabel>("", std::string(platform::Fonts::kBold), 100.0f);
    digits.SetColor(kInk);
    // Blinks where the digits will go until the first one is typed.
    auto& caret = Picture(Child(fieldObject, "Caret", {0, 0, -0.05f}), "Common", "TextCaret", 1.5f);
    caret.SetColor(Color::FromRgba32(0x1C, 0x7E, 0xC4));
    auto& field = Add<framework::TextLabelAgeInput>(fieldObject);
    field.SetInputField(&digits);
    // The caret is handed over as the object that stands for an empty field, so it is a sibling of
    // the digits and not part of them.
    field.SetEmptyDisplayText(&caret.GetGameObject());
    field._touchScreenKeyboardType = platform::KeyboardType::NumberPad;

    auto& acceptObject = Child(window, "Accept", {kContentX + 2.1f, -0.7f, 0.2f});
    auto& acceptPicture = acceptObject.AddComponentDormant<platform::Sprite>("Common", "ButtonOk");
    acceptObject.GetTransform().SetLocalScale({1.25f, 1.25f, 1});
    // Scaled with the button: 1.2 times 1.25 makes 1.5 units. Its left edge is then at x 2.4,
    // clear of the field, which ends at 2.0.
    acceptObject.AddComponentDormant<platform::Collider>(Vec2{1.2f, 1.2f});
    acceptObject.AddComponentDormant<platform::InterfaceItem>();
    acceptObject.AddComponentDormant<platform::PressAnimation>();
    // Named here: the window sets the button's look before the face's own start-up.
    auto& face = Add<framework::ToolkitUniversalSprite>(acceptObject);
    face.SetTarget(&acceptPicture);
    auto& accept = Add<Screens::ButtonAcceptAge>(acceptObject, &age, &face);
    // Called last, when the field and the button both exist; it closes the circle, as the button
    // already holds the window.
    age.Setup(&window, &field, &accept);
    return age;
}

// The age is entered on drawn keys instead of a system keyboard. Digit keys and reset act on the
// view that holds the display's label, while accept is tied to the window itself.
framework::AbstractLogoWindow& BuildKeypadAgeWindow(GameObject& windows) {
    auto& root = Child(windows, "VerifyAgeKeypad");
    auto& window = WindowFrame(root, "Logo.Age.Title");
    auto& age = Add<Keypad::WindowVerifyAge>(root);
    auto& display = Child(window, "Display", {-3.0f, 1.05f, 0.2f});
    display.AddComponentDormant<platform::SlicedSprite>("Common", "InputField", Vec2{300, 150});
    auto& digits = Child(display, "Value", {0, 0.02f, -0.05f}).AddComponentDormant<platform::TextLabel>("", std::string(platform::Fonts::kBold), 90.0f);
    digits.SetColor(kInk);
    // Made before the keys because each digit key and the reset key take its address.
    auto& view = Add<Keypad::AgeInputView>(display, &digits);
    Picture(Child(window, "Picture", {-3.0f, -1.3f, 0.2f}), "Logo", "ArtCake", 0.9f);

    // Three columns of keys: 1 to 9, then reset, 0 and accept.
    auto keyAt = [](int index) { return Vec3{0.75f + 1.3f * static_cast<float>(index % 3), 1.55f - 1.25f * static_cast<float>(index / 3), 0.2f}; };
    // The index counts along the rows from the top left, three to a row: x is 0.75, 2.05 or 3.35
    // and y steps down 1.25 from 1.55.
    auto key = [&](const std::string& name, int index, const char* atlas, const char* sprite) -> GameObject& {
        auto& object = Child(window, name, keyAt(index));
        object.GetTransform().SetLocalScale({0.95f, 0.95f, 1});
        object.AddComponentDormant<platform::Sprite>(atlas, sprite);
        // With the 0.95 scale the hit box is 1.14 units across, less than the 1.3 and 1.25 between
        // key centres, so neighbouring keys do not overlap.
        object.AddComponentDormant<platform::Collider>(Vec2{1.2f, 1.2f});
        object.AddComponentDormant<platform::InterfaceItem>();
        object.AddComponentDormant<platform::PressAnimation>();
        return object;
    };
    for (int digit = 0; digit <= 9; ++digit) {
        // Digits 1 to 9 take indices 0 to 8, and 0 takes index 10, the middle of the last row:
        // column 1, row 3, at x 2.05 and y -2.2. Indices 9 and 11 beside it are left for reset and
        // accept.
        auto& object = key("Key" + std::to_string(digit), digit == 0 ? 10 : digit - 1, kPopups, "KeypadButton");
        auto& label = Child(object, "Digit", {0, 0.04f, -0.05f}).AddComponentDormant<platform::TextLabel>(std::to_string(digit),
                                                                                                          std::string(platform::Fonts::kBold), 56.0f);
        label.SetColor(kInk);
        Add<Keypad::AgeInputButton>(object, &view, digit);
    }
    // The two state keys draw their own looks; their hit areas follow the state.
    auto stateKey = [&](const std::string& name, int index, const char* on, const char* off) -> GameObject& {
        // This object has no picture of its own: the look comes from two children, whose names
        // must stay "Active" and "Inactive" because they are looked up by name below.
        auto& object = Child(window, name, keyAt(index));
        object.GetTransform().SetLocalScale({0.95f, 0.95f, 1});
        // Before the first digit both state keys look and are inactive.
        object.AddComponentDormant<platform::Collider>(Vec2{1.2f, 1.2f}).SetEnabled(false);
        object.AddComponentDormant<platform::InterfaceItem>();
        object.AddComponentDormant<platform::PressAnimation>();
        Child(object, "Active").AddComponentDormant<platform::Sprite>("Common", on);
        Child(object, "Inactive").AddComponentDormant<platform::Sprite>("Common", off);
        return object;
    };
    auto& resetObject = stateKey("Reset", 9, "ButtonReset", "ButtonResetInactive");
    auto& reset = Add<Keypad::AgeResetButton>(resetObject, &view);
    // Looks up the children made in stateKey, so the key has to be built first.
    reset.SetLooks(resetObject.Find("Active"), resetObject.Find("Inactive"));
    auto& acceptObject = stateKey("Accept", 11, "ButtonOk", "ButtonOkInactive");
    auto& accept = Add<Keypad::AgeAcceptButton>(acceptObject, &age);
    accept.SetLooks(acceptObject.Find("Active"), acceptObject.Find("Inactive"));
    // Matches the disabled hit boxes: with the active look off, just the inactive picture shows at
    // the start.
    for (auto* object : {&resetObject, &acceptObject}) object->Find("Active")->SetActive(false);
    // Sits on the frame and not on the root, so it is switched off and on together with the
    // window.
    Add<Keypad::AgeNumbersScrollController>(window);
    age.Setup(&window, &view, &accept);
    // Hides the frame alone; the root, which carries the window's component, stays active. Done
    // last, after all the parts have been found and joined.
    window.SetActive(false);
    return age;
}

}  // namespace scenes::logo
