/*
 * Builds an alert card from sprites and labels under a root object with its own camera, and tells
 * which part of it a pixel falls on. The constructor creates the root hidden; Present replaces the
 * old content, measures the texts, sizes the card around them and records the rectangles of the
 * card and its buttons. HitTest compares against those records, so it answers for the last dialog
 * presented. It only reports the hit; acting on it is left to the caller.
 */
#include "framework/SystemDialogOverlay.h"

#include <algorithm>

#include "framework/MobileSystemDialog.h"
#include "framework/StringExtensions.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Sprite.h"
#include "platform/TextLabel.h"
#include "platform/World.h"

namespace framework {
namespace {

using platform::Color;
using platform::Vec2;
using platform::Vec3;

constexpr const char* kAtlas = "Common";
constexpr float kCardWidth = 7.2f;     // world units at the 1280x720 design
constexpr float kPadding = 0.36f;
constexpr float kTitleSize = 34.0f;    // design pixels
constexpr float kBodySize = 28.0f;
constexpr float kButtonSize = 28.0f;
constexpr float kButtonHeight = 0.8f;
const Color kAccent = Color::FromRgba32(0x00, 0x86, 0x7A);

// One such byte anywhere is enough. UTF-8 continuation bytes stay within 0x80..0xBF, so they
// cannot be mistaken for these lead bytes.
bool HasArabic(const std::string& text) {
    // U+0600..U+06FF starts with the UTF-8 lead bytes 0xD8..0xDB.
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Plain char may be signed, which would make these bytes negative and the range test fail.
        auto b = static_cast<unsigned char>(c);
        return b >= 0xD8 && b <= 0xDB;
    });
}

platform::GameObject& Rectangle(platform::GameObject& parent, const char* name, Vec3 centre, Vec2 size, Color color, int order) {
    auto& object = parent.CreateChild(name);
    // Needed on every object built here, since the overlay's camera draws this layer alone.
    object.SetLayer(SystemDialogOverlay::kLayer);
    object.GetTransform().SetLocalPosition(centre);
    auto& sprite = object.AddComponent<platform::Sprite>(kAtlas, "White");
    // The white sprite is one design pixel: scale it up to the size in units.
    object.GetTransform().SetLocalScale({size.x * platform::Camera::kPixelsPerUnit, size.y * platform::Camera::kPixelsPerUnit, 1});
    sprite.SetColor(color);
    sprite.SetSortingOrder(order);
    return object;
}

platform::TextLabel& Label(platform::GameObject& parent, const char* name, const std::string& text, float size, Vec3 centre, Vec2 box,
                           Color color, bool rightToLeft, bool bold, int order) {
    auto& object = parent.CreateChild(name);
    object.SetLayer(SystemDialogOverlay::kLayer);
    object.GetTransform().SetLocalPosition(centre);
    auto& label = object.AddComponent<platform::TextLabel>(rightToLeft ? StringExtensions::FixArabicString(text) : text,
                                                           bold ? "Fonts/DejaVuSans-Bold" : "Fonts/DejaVuSans", size);
    label.SetRightToLeft(rightToLeft);
    label.SetRectSize(box);
    label.SetWordWrap(true);
    label.SetAlignment(rightToLeft ? platform::TextAlignment::TopRight : platform::TextAlignment::TopLeft);
    label.SetColor(color);
    label.SetSortingOrder(order);
    return label;
}

}  // namespace

SystemDialogOverlay::SystemDialogOverlay(platform::World& world) : world_(&world) {
    auto& root = world.CreateObject("SystemDialogOverlay");
    // Keeps the root through scene loads, so one overlay serves them all.
    world.DontDestroyOnLoad(root);
    root.SetLayer(kLayer);
    auto& camera = root.AddComponent<platform::Camera>();
    camera.SetDesignResolution(1280, 720);
    camera.SetAutoScale(platform::AutoScale::FitHeight);
    camera.SetDepth(kCameraDepth);
    camera.SetCullingMask(1u << kLayer);
    camera_ = platform::Component::MakeHandle(camera);
    root.GetTransform().SetLocalPosition({0, 0, -10});
    root_ = root.GetHandle();
    root.SetActive(false);
}

SystemDialogOverlay::~SystemDialogOverlay() {
    // The handle gives null if the root is already gone, so it is not destroyed twice.
    if (auto* root = root_.Get()) root->Destroy();
}

bool SystemDialogOverlay::Visible() const {
    auto* root = root_.Get();
    return root && root->ActiveSelf();
}

void SystemDialogOverlay::Present(const MobileSystemDialog* dialog) {
    auto* root = root_.Get();
    if (!root) return;
    // Old content and its button boxes go first, for hiding as well as for replacing; otherwise
    // taps could match buttons of the previous dialog.
    if (auto* old = content_.Get()) old->Destroy();
    content_.Reset();
    buttons_.clear();
    if (!dialog) {
        root->SetActive(false);
        return;
    }
    root->SetActive(true);
    auto& content = root->CreateChild("Alert");
    content.SetLayer(kLayer);
    content_ = content.GetHandle();

    // Arabic in either text mirrors both texts and the button row. Each button's label still picks
    // its own reading direction.
    const bool rtl = HasArabic(dialog->TitleText()) || HasArabic(dialog->BodyText());
    const float textWidth = kCardWidth - 2 * kPadding;
    // Title and body start at the origin because the card's height depends on how tall they
    // render; they are moved into place once it is known.
    auto& title = Label(content, "Title", dialog->TitleText(), kTitleSize, {}, {textWidth, 3}, Color::FromRgba32(0x21, 0x21, 0x21), rtl,
                        true, 3);
    auto& body = Label(content, "Body", dialog->BodyText(), kBodySize, {}, {textWidth, 4}, Color::FromRgba32(0x55, 0x55, 0x55), rtl,
                       false, 3);
    const float titleHeight = dialog->TitleText().empty() ? 0 : title.RenderedHeight();
    const float bodyHeight = dialog->BodyText().empty() ? 0 : body.RenderedHeight();
    const float buttonsHeight = dialog->Buttons().empty() ? 0 : kButtonHeight;
    // With a title 0.5 high, a body 1.0 high and buttons: 0.72 + 0.5 + 0.25 + 1.0 + 0.3 + 0.8 =
    // 3.57. The gaps count only when the parts they separate are present.
    const float cardHeight = kPadding * 2 + titleHeight + (titleHeight > 0 && bodyHeight > 0 ? 0.25f : 0) + bodyHeight +
                             (buttonsHeight > 0 ? 0.3f + buttonsHeight : 0);

    // Sorting orders stack the alert: dim and shadow at 1, card at 2, title and body at 3, button
    // labels at 4.
    Rectangle(content, "Dim", {0, 0, 1}, {40, 24}, Color{0, 0, 0, 0.55f}, 1);
    Rectangle(content, "Shadow", {0.04f, -0.06f, 0.5f}, {kCardWidth, cardHeight}, Color{0, 0, 0, 0.25f}, 1);
    Rectangle(content, "Card", {0, 0, 0}, {kCardWidth, cardHeight}, Color::White(), 2);
    // Local coordinates serve as world ones here, as HitTest needs, because the root stays at x 0,
    // y 0.
    card_ = {{-kCardWidth / 2, -cardHeight / 2}, {kCardWidth / 2, cardHeight / 2}};

    // The 1.5 and 2.0 below are half the box heights 3 and 4 given to the title and body labels;
    // change them together. For a card 3.57 high, top starts at 1.425 and drops to 0.675 after a
    // title 0.5 high.
    float top = cardHeight / 2 - kPadding;
    // Labels are centred on their object; their text starts at the top of a box of the given height.
    title.GetTransform().SetLocalPosition({0, top - 1.5f, -1});
    top -= titleHeight + (titleHeight > 0 ? 0.25f : 0);
    body.GetTransform().SetLocalPosition({0, top - 2.0f, -1});

    // Flat buttons along the bottom edge, from the trailing side (right, or left when mirrored).
    float edge = kCardWidth / 2 - kPadding * 0.6f;
    const float y = -cardHeight / 2 + kPadding * 0.6f + kButtonHeight / 2;
    const auto& buttons = dialog->Buttons();
    buttons_.resize(buttons.size());
    // Runs from the last button to the first, so the last one sits at the trailing side. Boxes are
    // stored under the dialog's own index, which is what HitTest returns.
    for (std::size_t i = buttons.size(); i-- > 0;) {
        std::string text = buttons[i].ButtonLabel();
        // Changes ASCII letters only; the bytes of multi-byte UTF-8 characters fall outside a..z
        // and pass through intact.
        std::transform(text.begin(), text.end(), text.begin(), [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
        auto& label = Label(content, "Button", text, kButtonSize, {}, {3, kButtonHeight}, kAccent, HasArabic(text), true, 4);
        label.SetAlignment(platform::TextAlignment::Center);
        // The label is measured in a provisional box 3 wide, then fitted. A text 1.0 wide gives a
        // button 1.5 wide; with the edge at 3.384 its centre is 2.634, or -2.634 when mirrored,
        // and the next edge is 1.784.
        const float width = std::max(1.2f, label.RenderedWidth() + 0.5f);
        const float centreX = rtl ? -(edge - width / 2) : edge - width / 2;
        label.GetTransform().SetLocalPosition({centreX, y, -1});
        label.SetRectSize({width, kButtonHeight});
        buttons_[i] = {{centreX - width / 2, y - kButtonHeight / 2}, {centreX + width / 2, y + kButtonHeight / 2}};
        edge -= width + 0.1f;
    }
}

int SystemDialogOverlay::HitTest(Vec2 pixel) const {
    auto* camera = camera_.Get();
    // A hidden overlay also gives -1, the same as a tap outside the card, so a caller that treats
    // -1 as a dismissal must check Visible first.
    if (!camera || !Visible()) return -1;
    auto& screen = world_->GetScreen();
    const Vec2 p = camera->ScreenToWorld(pixel, screen.Width(), screen.Height());
    auto inside = [&](const Box& b) { return p.x >= b.min.x && p.x <= b.max.x && p.y >= b.min.y && p.y <= b.max.y; };
    // Buttons are tested before the card, because they lie on it and the card would claim their
    // taps.
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (inside(buttons_[i])) return static_cast<int>(i);
    return inside(card_) ? -2 : -1;
}

}  // namespace framework
