/*
 * Draws an immediate-mode GUI through Dear ImGui and SDL. Frame runs one pass: it readies the font
 * atlas, opens a full-screen window, raises OnOverlayGui and then OnGui, and hands the draw data
 * to the renderer. Handlers call Box, Button, Label and the rest during that pass; these turn
 * local rectangles into screen ones through a stack of origins, and the interactive ones record
 * the area they occupy. CapturesPointer answers from the areas of the last finished pass. Font
 * sizes are gathered while text is drawn or measured, and missing ones are baked before the next
 * pass begins.
 */
#include "platform/ImGuiLayer.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "platform/ArabicShaping.h"
#include "platform/Fonts.h"
#include "platform/Input.h"
#include "platform/ResourceStore.h"

namespace platform {
namespace {

// Square corners: the software renderer fills an axis-aligned quad as a rectangle, while a rounded one is
// rasterised triangle by triangle, about ten times slower for the overlay at full HD.
constexpr float kCornerRounding = 0.0f;

// The letters of the app's languages; ImGui keeps pointers to these for the atlas' life.
constexpr ImWchar kLatinAndCyrillic[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x0400, 0x052F, 0x2000, 0x206F, 0x20AC, 0x20AC, 0x2190, 0x2193, 0};
// ImGui reads these as pairs of first and last code point up to the 0, so a new range goes in
// before the terminator.
constexpr ImWchar kArabic[] = {0x0600, 0x06FF, 0xFB50, 0xFDFF, 0xFE70, 0xFEFF, 0};
// More sizes than this at once and the atlas keeps only those asked for lately.
constexpr std::size_t kMaxBakedSizes = 12;
// With 1.3, a font size of 20 loads the Arabic face at 26 pixels.
constexpr float kArabicScale = 1.3f;

ImU32 ToImColor(Color c) {
    return IM_COL32(Color::ChannelByte(c.r), Color::ChannelByte(c.g), Color::ChannelByte(c.b), Color::ChannelByte(c.a));
}

// Caps the colour channels at 1 and leaves alpha alone: 0.9 brightened by 1.2 gives 1.0 rather
// than 1.08.
Color Scaled(Color c, float k) { return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a}; }

bool IsArabicLetter(char32_t c) { return (c >= 0x0600 && c <= 0x06FF) || (c >= 0xFB50 && c <= 0xFEFF); }

// Lines holding Arabic are turned into display order, shaped, as the label component does.
std::string VisualText(std::string_view text) {
    // U+0600 is encoded as D8 80 and lower code points start with a smaller byte, so text without
    // a byte of 0xD8 or more cannot hold Arabic. Latin and Cyrillic text leaves here without being
    // decoded.
    if (std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0xD8; })) return std::string(text);
    std::string out;
    std::size_t start = 0;
    // The bound is inclusive so that a final newline survives: for "a\n" the last turn starts at
    // 2, the size, adds an empty line and stops.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::u32string line = Utf8ToUtf32(text.substr(start, end - start));
        // The choice is made line by line, because reordering the whole text at once would carry
        // letters across the newlines.
        if (std::any_of(line.begin(), line.end(), IsArabicLetter))
            out += Utf32ToUtf8(ArabicShaping::LayOutRightToLeftLine(line).visual);
        else
            out += Utf32ToUtf8(line);
        if (end == text.size()) break;
        out += '\n';
        start = end + 1;
    }
    return out;
}

// Gives the same area with a positive size: x 100 and width -30 become x 70 and width 30. Drawing,
// clipping and hit tests here rely on that form.
GuiRect Normalized(GuiRect r) {
    if (r.width < 0) {
        r.x += r.width;
        r.width = -r.width;
    }
    if (r.height < 0) {
        r.y += r.height;
        r.height = -r.height;
    }
    return r;
}

}  // namespace

ImGuiLayer::ImGuiLayer(Input& input, const ResourceStore& resources, RenderDevice device) : input_(&input), renderer_(std::move(device)) {
    // A path that is not found leaves the string empty; BakeFontPixels then uses ImGui's built-in
    // font, or leaves the Arabic letters out.
    if (auto path = resources.FilePath(Fonts::kRegular)) latinFont_ = path->string();
    if (auto path = resources.FilePath(Fonts::kArabic)) arabicFont_ = path->string();
    IMGUI_CHECKVERSION();
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.BackendRendererName = "platform::ImGuiSdlRenderer";
    // Promises ImGui that the renderer adds VtxOffset to the indices, which lets a draw list pass
    // 65,535 vertices with 16-bit indices. A renderer that ignored the offset would draw the wrong
    // vertices.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowPadding = {0, 0};
    style.WindowBorderSize = 0;
    style.ChildBorderSize = 0;
    style.ScrollbarSize = 10;
    // The first fonts are baked on a thread of their own while the start goes on; the first pass (or text
    // measure) waits for them. Nothing else touches the context's font atlas until then.
    bakedSizes_ = {skin_.button.fontSize};
    // Sizes and paths are captured by copy, so the atlas is all the thread shares with this
    // object. bakedSizes_ already names the sizes the future will bring.
    baking_ = std::async(std::launch::async, [atlas = io.Fonts, sizes = bakedSizes_, latin = latinFont_, arabic = arabicFont_] {
        return BakeFontPixels(*atlas, sizes, latin, arabic);
    });
    if (previous) ImGui::SetCurrentContext(previous);
}

ImGuiLayer::~ImGuiLayer() {
    // The thread writes into the atlas that the context owns, so the context must outlive it.
    if (baking_.valid()) baking_.wait();
    if (context_) ImGui::DestroyContext(context_);
}

// Rebuilds the whole atlas, since sizes cannot be added to it piecemeal here. It must run with
// context_ current and outside NewFrame and Render: the old ImFont pointers die in the rebuild,
// and a draw list in progress could still refer to them.
void ImGuiLayer::BakeFonts() {
    FinishBaking();
    std::set<int> sizes = bakedSizes_;
    sizes.insert(wantedSizes_.begin(), wantedSizes_.end());
    // With 12 sizes baked and one new one wanted the union is 13, so just the wanted sizes stay. A
    // dropped size is baked again when it is next asked for.
    if (sizes.size() > kMaxBakedSizes) sizes = wantedSizes_;
    AdoptFonts(BakeFontPixels(*ImGui::GetIO().Fonts, sizes, latinFont_, arabicFont_));
    bakedSizes_ = sizes;
    wantedSizes_.clear();
}

// Uses nothing of the layer but its arguments, so it can run on the baking thread. The result
// holds plain pixels; making the texture is left to AdoptFonts on the calling thread. The ImFont
// pointers belong to the atlas and last until its next Clear.
ImGuiLayer::BakedFonts ImGuiLayer::BakeFontPixels(ImFontAtlas& atlas, const std::set<int>& sizes, const std::string& latinFont,
                                                  const std::string& arabicFont) {
    BakedFonts baked;
    atlas.Clear();
    for (int size : sizes) {
        ImFontConfig config;
        config.OversampleH = 1;
        config.PixelSnapH = true;
        // AddFontDefault takes its size from here and would fall back to 13 pixels if it were 0.
        config.SizePixels = static_cast<float>(size);
        ImFont* font = nullptr;
        if (!latinFont.empty()) font = atlas.AddFontFromFileTTF(latinFont.c_str(), static_cast<float>(size), &config, kLatinAndCyrillic);
        if (!font) font = atlas.AddFontDefault(&config);
        if (!arabicFont.empty()) {
            ImFontConfig merge;
            // Merging adds the glyphs to the font added last, so this must directly follow the
            // Latin font of the same size.
            merge.MergeMode = true;
            merge.OversampleH = 1;
            merge.PixelSnapH = true;
            // The Arabic face draws smaller than the Latin one at one size: matched by eye.
            atlas.AddFontFromFileTTF(arabicFont.c_str(), static_cast<float>(size) * kArabicScale, &merge, kArabic);
        }
        baked.fonts[size] = font;
    }
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    // This call builds the atlas. The pixels stay the atlas's property, hence the copy into a
    // surface of the same byte order.
    atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
    baked.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (baked.surface && pixels) {
        // Copied row by row because the surface's pitch may be larger than width * 4.
        for (int y = 0; y < height; ++y)
            std::memcpy(static_cast<unsigned char*>(baked.surface->pixels) + static_cast<std::ptrdiff_t>(y) * baked.surface->pitch,
                        pixels + static_cast<std::ptrdiff_t>(y) * width * 4, static_cast<std::size_t>(width) * 4);
    }
    return baked;
}

// Needs context_ to be current, as it reaches the atlas through GetIO. The fonts and the texture
// are replaced together, so glyph coordinates match the picture they index.
void ImGuiLayer::AdoptFonts(BakedFonts baked) {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    fonts_ = std::move(baked.fonts);
    atlas_ = Texture::FromSurface(std::move(baked.surface));
    atlas.SetTexID(atlas_.get());
    // Frees the atlas's own pixel copy; the glyph metrics needed for layout and measuring remain.
    atlas.ClearTexData();
}

void ImGuiLayer::FinishBaking() {
    // Blocks until the thread is done. get() leaves the future invalid, so later calls do nothing.
    if (baking_.valid()) AdoptFonts(baking_.get());
}

// Returns the exact size if baked, otherwise the nearest one for the time being. With 16 and 24
// baked, a request for 18 gets the 16 font, which DrawText scales to 18, and the next Frame bakes
// 18 itself. Null means that no font has been adopted.
ImFont* ImGuiLayer::FontFor(int size) {
    size = std::clamp(size, kMinFontSize, kMaxFontSize);
    // Noted even when the size is already baked, because BakeFonts may keep nothing but the sizes
    // in this set.
    wantedSizes_.insert(size);
    if (auto it = fonts_.find(size); it != fonts_.end()) return it->second;
    ImFont* nearest = nullptr;
    int distance = 0;
    for (auto& [baked, font] : fonts_)
        if (!nearest || std::abs(baked - size) < distance) {
            nearest = font;
            distance = std::abs(baked - size);
        }
    return nearest;
}

void ImGuiLayer::Frame(Vec2 screenSize, double unscaledDelta) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    FinishBaking();
    // Sizes asked for in the last pass that the atlas lacks.
    if (!std::includes(bakedSizes_.begin(), bakedSizes_.end(), wantedSizes_.begin(), wantedSizes_.end())) BakeFonts();
    // Emptied after the check above, so from here on it gathers the sizes of the coming pass.
    wantedSizes_.clear();
    screen_ = screenSize;
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {std::max(0.0f, screenSize.x), std::max(0.0f, screenSize.y)};
    // ImGui requires a positive time step, and a paused or repeated frame may pass 0.
    io.DeltaTime = static_cast<float>(std::max(unscaledDelta, 1e-3));
    io.MousePos = {input_->PointerPosition().x, input_->PointerPosition().y};
    io.MouseDown[0] = input_->IsPointerDown();
    ImGui::NewFrame();
    skin_ = GuiSkin{};
    controls_.clear();
    // The counts restart with each pass, so a control drawn in the same order gets the same id as
    // before.
    idUses_.clear();
    frameTextures_.clear();
    origins_.assign(1, Vec2{0, 0});
    clips_.assign(1, GuiRect{0, 0, io.DisplaySize.x, io.DisplaySize.y});
    holding_ = false;
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::Begin("##gui", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav |
                     ImGuiWindowFlags_NoScrollWithMouse);
    // The overlay goes first so its controls win the touch, on the upper channel so it is drawn on top.
    ImDrawList* window = ImGui::GetWindowDrawList();
    window->ChannelsSplit(2);
    window->ChannelsSetCurrent(1);
    // Boxes of the overlay pass fill this list, and UnderOverlay reads it during OnGui; the
    // overlay therefore has to run first.
    covers_.clear();
    overlayPass_ = true;
    OnOverlayGui.Raise();
    overlayPass_ = false;
    while (!scrolls_.empty()) EndScrollArea();
    window->ChannelsSetCurrent(0);
    // Changes an overlay handler made to the skin do not carry over to the OnGui handlers.
    skin_ = GuiSkin{};
    OnGui.Raise();
    while (!scrolls_.empty()) EndScrollArea();
    // Joins the channels with 0 below and 1 above; it has to happen before the window ends.
    window->ChannelsMerge();
    // An open dropdown list claims the pointer everywhere, so a touch that closes it does not also
    // reach what lies behind.
    if (ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel)) holding_ = true;
    ImGui::End();
    ImGui::Render();
    lastDrawCalls_ = renderer_.Draw(*ImGui::GetDrawData());
    // CapturesPointer reads these copies, so a question asked in the middle of a pass sees a
    // complete list and not a half-filled one.
    lastControls_ = controls_;
    lastHolding_ = holding_;
    frameTextures_.clear();
    if (previous && previous != context_) ImGui::SetCurrentContext(previous);
}

// While a control is held, every pixel counts as captured, so a press that slides off its button
// still belongs to the GUI.
bool ImGuiLayer::CapturesPointer(Vec2 pixel) const {
    if (lastHolding_) return true;
    return std::any_of(lastControls_.begin(), lastControls_.end(), [pixel](const GuiRect& r) { return r.Contains(pixel); });
}

Vec2 ImGuiLayer::Origin() const { return origins_.empty() ? Vec2{} : origins_.back(); }

// Keeps the sign of the size, which DrawTexture needs to mirror a picture. Inside a scroll area
// the origin already includes the scroll: an area at y 100 scrolled by 40 has origin 60, so a
// local y of 50 lands at 110.
GuiRect ImGuiLayer::ToScreen(const GuiRect& rect) const {
    const Vec2 o = Origin();
    return {rect.x + o.x, rect.y + o.y, rect.width, rect.height};
}

// Records just the visible part. A button from y 180 to 220 in an area clipped at 200 counts for
// its upper 20 pixels, and one scrolled out of sight is dropped.
void ImGuiLayer::NoteControl(const GuiRect& screenRect) {
    const GuiRect r = Normalized(screenRect);
    const GuiRect clip = clips_.empty() ? r : clips_.back();
    const float left = std::max(r.x, clip.x), top = std::max(r.y, clip.y);
    const float right = std::min(r.x + r.width, clip.x + clip.width), bottom = std::min(r.y + r.height, clip.y + clip.height);
    if (right > left && bottom > top) controls_.push_back({left, top, right - left, bottom - top});
}

// Numbers equal captions in call order: two "Play" buttons become "Play##0" and "Play##1". Their
// identity thus depends on being drawn in the same order in each pass.
std::string ImGuiLayer::ControlId(std::string_view text) {
    const int use = idUses_[std::string(text)]++;
    return std::string(text) + "##" + std::to_string(use);
}

void ImGuiLayer::DrawText(const GuiRect& screenRect, std::string_view text, const GuiStyle& style, bool wrap, float padding) {
    const GuiColoredText parsed = ParseGuiColorTag(text);
    if (parsed.text.empty()) return;
    const std::string shown = VisualText(parsed.text);
    ImFont* font = FontFor(style.fontSize);
    if (!font) return;
    const float size = static_cast<float>(std::clamp(style.fontSize, kMinFontSize, kMaxFontSize));
    const GuiRect r = Normalized(screenRect);
    // Held at 1 or more because ImGui takes a wrap width of 0 as no wrapping.
    const float innerWidth = std::max(1.0f, r.width - 2 * padding);
    const ImU32 colour = ToImColor(parsed.color.value_or(style.text));
    ImDrawList* draw = ImGui::GetWindowDrawList();
    // The final true intersects with the clip already in force, so text in a scroll area cannot
    // spill out of it.
    draw->PushClipRect({r.x, r.y}, {r.x + r.width, r.y + r.height}, true);
    const bool centred = style.alignment == GuiAlignment::UpperCenter || style.alignment == GuiAlignment::MiddleCenter ||
                         style.alignment == GuiAlignment::LowerCenter;
    const bool upper = style.alignment == GuiAlignment::UpperLeft || style.alignment == GuiAlignment::UpperCenter;
    const bool lower = style.alignment == GuiAlignment::LowerLeft || style.alignment == GuiAlignment::LowerCenter;
    const ImVec2 whole = font->CalcTextSizeA(size, FLT_MAX, wrap ? innerWidth : 0.0f, shown.data(), shown.data() + shown.size());
    // The default is the top edge; bottom and middle styles replace it. In the middle, text 20
    // high in a box at y 100 and 40 high starts at 110.
    float y = r.y + padding;
    if (lower)
        y = r.y + r.height - padding - whole.y;
    else if (!upper)
        y = r.y + (r.height - whole.y) / 2;
    // AddText takes one x for the whole block, so wrapped text starts at the left even under a
    // centred style.
    if (wrap || !centred) {
        draw->AddText(font, size, {r.x + padding, y}, colour, shown.data(), shown.data() + shown.size(), wrap ? innerWidth : 0.0f);
    } else {
        // Each line centred on its own.
        std::size_t start = 0;
        while (start <= shown.size()) {
            const std::size_t end = std::min(shown.find('\n', start), shown.size());
            const char* b = shown.data() + start;
            const char* e = shown.data() + end;
            const ImVec2 line = font->CalcTextSizeA(size, FLT_MAX, 0.0f, b, e);
            draw->AddText(font, size, {r.x + (r.width - line.x) / 2, y}, colour, b, e);
            // ImGui's line height equals the font size, so this step agrees with the height
            // measured for the whole text.
            y += size;
            if (end == shown.size()) break;
            start = end + 1;
        }
    }
    draw->PopClipRect();
}

// True when an overlay box lies under the pointer during the OnGui pass. The overlay's own
// controls are exempt, or its boxes would disable the buttons drawn on them.
bool ImGuiLayer::UnderOverlay() const {
    if (overlayPass_) return false;
    const ImVec2 mouse = ImGui::GetIO().MousePos;
    return std::any_of(covers_.begin(), covers_.end(), [mouse](const GuiRect& r) { return r.Contains({mouse.x, mouse.y}); });
}

void ImGuiLayer::Box(const GuiRect& rect, std::string_view text, const GuiStyle& style) {
    const GuiRect r = Normalized(ToScreen(rect));
    if (overlayPass_) covers_.push_back(r);
    ImGui::GetWindowDrawList()->AddRectFilled({r.x, r.y}, {r.x + r.width, r.y + r.height},
                                              ToImColor(style.background.value_or(Color{0.08f, 0.08f, 0.1f, 0.62f})), kCornerRounding);
    DrawText(r, text, style, false, 4.0f);
}

bool ImGuiLayer::Button(const GuiRect& rect, std::string_view text, const GuiStyle& style) {
    const GuiRect r = Normalized(ToScreen(rect));
    // ImGui rejects an invisible button of zero size. Leaving before ControlId means a skipped
    // button takes no number.
    if (r.width < 1 || r.height < 1) return false;
    ImGui::SetCursorScreenPos({r.x, r.y});
    ImGui::PushID(ControlId(text).c_str());
    const bool covered = UnderOverlay();
    // Blocks hover and click without changing the look, as the button is painted by hand after
    // EndDisabled.
    ImGui::BeginDisabled(covered);
    const bool clicked = ImGui::InvisibleButton("##button", {r.width, r.height});
    const bool hovered = ImGui::IsItemHovered();
    const bool active = ImGui::IsItemActive();
    ImGui::EndDisabled();
    ImGui::PopID();
    // Also keeps EndScrollArea from scrolling when a drag started on this button.
    if (active) holding_ = true;
    const Color base = style.background.value_or(Color{0.26f, 0.27f, 0.3f, 0.92f});
    const Color fill = active ? Scaled(base, 0.75f) : hovered ? Scaled(base, 1.2f) : base;
    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->AddRectFilled({r.x, r.y}, {r.x + r.width, r.y + r.height}, ToImColor(fill), kCornerRounding);
    draw->AddRect({r.x, r.y}, {r.x + r.width, r.y + r.height}, IM_COL32(255, 255, 255, 60), kCornerRounding);
    DrawText(r, text, style, false, 4.0f);
    NoteControl(r);
    return clicked;
}

// Draws without recording a control, so a label by itself does not capture the pointer.
void ImGuiLayer::Label(const GuiRect& rect, std::string_view text, const GuiStyle& style) {
    const GuiRect r = Normalized(ToScreen(rect));
    if (style.background)
        ImGui::GetWindowDrawList()->AddRectFilled({r.x, r.y}, {r.x + r.width, r.y + r.height}, ToImColor(*style.background));
    DrawText(r, text, style, true, 2.0f);
}

void ImGuiLayer::DrawTexture(const GuiRect& rect, const std::shared_ptr<Texture>& texture) {
    if (!texture || texture->Empty()) return;
    const GuiRect r = ToScreen(rect);
    // The draw list stores a raw pointer, so this reference keeps the texture alive until Frame
    // has drawn it, even if the caller drops its own.
    frameTextures_.push_back(texture);
    // A negative size runs the picture the other way from the rectangle's corner.
    const ImVec2 uvMin{r.width < 0 ? 1.0f : 0.0f, r.height < 0 ? 1.0f : 0.0f};
    const ImVec2 uvMax{r.width < 0 ? 0.0f : 1.0f, r.height < 0 ? 0.0f : 1.0f};
    const GuiRect n = Normalized(r);
    ImGui::GetWindowDrawList()->AddImage(texture.get(), {n.x, n.y}, {n.x + n.width, n.y + n.height}, uvMin, uvMax);
}

// Keeps the address of scroll until the matching EndScrollArea, so the variable must live that
// long.
void ImGuiLayer::BeginScrollArea(std::string_view id, const GuiRect& rect, float contentHeight, float& scroll) {
    const GuiRect r = Normalized(ToScreen(rect));
    ImGui::SetCursorScreenPos({r.x, r.y});
    const std::string key = ControlId(id);
    // ImGui reads a child size of 0 as "fill the remaining space", hence the minimum of 1.
    ImGui::BeginChild(key.c_str(), {std::max(1.0f, r.width), std::max(1.0f, r.height)}, false);
    // A scroll set by the caller since the last pass wins over ImGui's own.
    if (auto it = scrollWritten_.find(key); it == scrollWritten_.end() || std::abs(it->second - scroll) > 0.5f) ImGui::SetScrollY(scroll);
    origins_.push_back({ImGui::GetCursorScreenPos().x, ImGui::GetCursorScreenPos().y});
    const GuiRect outer = clips_.empty() ? r : clips_.back();
    const float left = std::max(r.x, outer.x), top = std::max(r.y, outer.y);
    // Intersected with the enclosing clip, so nested areas narrow it further; with no overlap the
    // size becomes 0 and NoteControl records nothing inside.
    clips_.push_back({left, top, std::max(0.0f, std::min(r.x + r.width, outer.x + outer.width) - left),
                      std::max(0.0f, std::min(r.y + r.height, outer.y + outer.height) - top)});
    scrolls_.push_back({&scroll, contentHeight, key});
    NoteControl(r);
}

void ImGuiLayer::EndScrollArea() {
    // Frame also calls this until the stack is empty, closing areas a handler left open.
    if (scrolls_.empty()) return;
    const ScrollFrame frame = scrolls_.back();
    scrolls_.pop_back();
    const Vec2 origin = Origin();
    ImGui::SetCursorScreenPos({origin.x, origin.y});
    // Controls are placed at absolute positions, so this dummy item tells ImGui how tall the
    // content is: 500 in an area 200 high allows scrolling up to 300.
    ImGui::Dummy({1.0f, std::max(1.0f, frame.contentHeight)});
    // A finger dragged over the area scrolls it, as on the phone.
    if (!holding_ && ImGui::IsWindowHovered() && ImGui::IsMouseDragging(ImGuiMouseButton_Left, 2.0f))
        ImGui::SetScrollY(std::clamp(ImGui::GetScrollY() - ImGui::GetIO().MouseDelta.y, 0.0f, ImGui::GetScrollMaxY()));
    *frame.scroll = ImGui::GetScrollY();
    // Remembered so the next BeginScrollArea can tell a value the caller changed from one written
    // here. ImGui applies SetScrollY at the child's next Begin, so the value written back is the
    // one this pass was drawn with.
    scrollWritten_[frame.key] = *frame.scroll;
    ImGui::EndChild();
    origins_.pop_back();
    clips_.pop_back();
}

std::optional<int> ImGuiLayer::Dropdown(std::string_view id, const GuiRect& rect, const std::vector<std::string>& options, int selected,
                                        const GuiStyle& style) {
    const GuiRect r = Normalized(ToScreen(rect));
    ImFont* font = FontFor(style.fontSize);
    std::optional<int> chosen;
    ImGui::SetCursorScreenPos({r.x, r.y});
    ImGui::PushID(ControlId(id).c_str());
    // Unlike DrawText, this uses the font at its baked size, so a size not yet baked shows at the
    // nearest one for a pass.
    if (font) ImGui::PushFont(font);
    ImGui::SetNextItemWidth(std::max(1.0f, r.width));
    const bool covered = UnderOverlay();
    ImGui::BeginDisabled(covered);
    // A selection outside the list, such as -1, shows an empty preview and marks no option.
    const bool inRange = selected >= 0 && static_cast<std::size_t>(selected) < options.size();
    const std::string preview = inRange ? VisualText(options[static_cast<std::size_t>(selected)]) : std::string();
    if (ImGui::BeginCombo("##dropdown", preview.c_str())) {
        for (std::size_t i = 0; i < options.size(); ++i) {
            const std::string option = VisualText(options[i]);
            // The index serves as the id, so options with equal text stay separate.
            ImGui::PushID(static_cast<int>(i));
            if (ImGui::Selectable(option.c_str(), static_cast<int>(i) == selected)) chosen = static_cast<int>(i);
            ImGui::PopID();
        }
        ImGui::EndCombo();
    }
    if (ImGui::IsItemActive()) holding_ = true;
    ImGui::EndDisabled();
    if (font) ImGui::PopFont();
    ImGui::PopID();
    NoteControl(r);
    return chosen;
}

// May be called outside Frame, so it switches context and waits for the first fonts itself. It
// wraps at exactly the width given, while Label wraps 2 pixels in from both sides: for a label 200
// wide, pass 196 and add 4 to the height.
float ImGuiLayer::TextHeight(std::string_view text, int fontSize, float width) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    FinishBaking();
    float height = 0;
    const std::string shown = VisualText(ParseGuiColorTag(text).text);
    if (ImFont* font = FontFor(fontSize))
        height = font->CalcTextSizeA(static_cast<float>(std::clamp(fontSize, kMinFontSize, kMaxFontSize)), FLT_MAX, std::max(1.0f, width),
                                     shown.data(), shown.data() + shown.size())
                     .y;
    if (previous && previous != context_) ImGui::SetCurrentContext(previous);
    return height;
}

}  // namespace platform
