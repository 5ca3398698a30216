#pragma once
// The immediate-mode GUI pass over Dear ImGui. Input comes from platform::Input (so scripts drive it as
// they drive the sprites); the back key is never taken from the frame. Fonts are baked at every size a
// pass asked for, with the Latin, Cyrillic and Arabic letters; a size first asked for draws with the
// nearest baked one until the atlas is baked again before the next pass.
//
// Sprite input is held off only where a control of the last pass lies under the pointer, or while a control
// is held or a list is open: the overlay's full-screen window itself takes no touch.

#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/ImGuiSdlRenderer.h"
#include "platform/ImmediateGui.h"
#include "platform/Texture.h"

struct ImGuiContext;
struct ImFont;
struct ImFontAtlas;

namespace platform {

class Input;
class ResourceStore;

class ImGuiLayer final : public IImmediateGui {
public:
    static constexpr int kMinFontSize = 6;
    static constexpr int kMaxFontSize = 160;

    ImGuiLayer(Input& input, const ResourceStore& resources, RenderDevice device);
    ~ImGuiLayer() override;
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    // One pass for a screen of that size: reads the frame's input, raises OnGui and draws the result over
    // the frame the renderer holds.
    void Frame(Vec2 screenSize, double unscaledDelta);

    // Whether a touch at that pixel belongs to the GUI rather than to the sprites under it.
    [[nodiscard]] bool CapturesPointer(Vec2 pixel) const;
    [[nodiscard]] const std::set<int>& BakedFontSizes() const { return bakedSizes_; }
    [[nodiscard]] int LastDrawCalls() const { return lastDrawCalls_; }

    GuiSkin& Skin() override { return skin_; }
    [[nodiscard]] Vec2 ScreenSize() const override { return screen_; }
    void Box(const GuiRect& rect, std::string_view text, const GuiStyle& style) override;
    bool Button(const GuiRect& rect, std::string_view text, const GuiStyle& style) override;
    void Label(const GuiRect& rect, std::string_view text, const GuiStyle& style) override;
    void DrawTexture(const GuiRect& rect, const std::shared_ptr<Texture>& texture) override;
    void BeginScrollArea(std::string_view id, const GuiRect& rect, float contentHeight, float& scroll) override;
    void EndScrollArea() override;
    std::optional<int> Dropdown(std::string_view id, const GuiRect& rect, const std::vector<std::string>& options, int selected,
                                const GuiStyle& style) override;
    float TextHeight(std::string_view text, int fontSize, float width) override;

private:
    struct ScrollFrame {
        float* scroll = nullptr;
        float contentHeight = 0;
        std::string key;
    };

    struct BakedFonts {
        SurfacePtr surface;
        std::map<int, ImFont*> fonts;
    };
    void BakeFonts();
    // The fonts of these sizes into `atlas` and its pixels; touches no ImGui context, so it may run on any thread.
    [[nodiscard]] static BakedFonts BakeFontPixels(ImFontAtlas& atlas, const std::set<int>& sizes, const std::string& latinFont,
                                                   const std::string& arabicFont);
    void AdoptFonts(BakedFonts baked);
    // Takes the first fonts once their thread is done, waiting for it.
    void FinishBaking();
    [[nodiscard]] ImFont* FontFor(int size);
    [[nodiscard]] Vec2 Origin() const;
    [[nodiscard]] GuiRect ToScreen(const GuiRect& rect) const;
    void NoteControl(const GuiRect& screenRect);
    void DrawText(const GuiRect& screenRect, std::string_view text, const GuiStyle& style, bool wrap, float padding);
    // The text with the count of its earlier uses in this pass: the same control keeps its id from one pass
    // to the next while the controls before it stay the same.
    [[nodiscard]] std::string ControlId(std::string_view text);
    // Whether the pointer lies on a box of the overlay, which hides the pages' controls under it from touches.
    [[nodiscard]] bool UnderOverlay() const;

    Input* input_;
    std::string latinFont_, arabicFont_;
    ImGuiContext* context_ = nullptr;
    ImGuiSdlRenderer renderer_;
    std::shared_ptr<Texture> atlas_;
    std::map<int, ImFont*> fonts_;
    std::future<BakedFonts> baking_;
    std::set<int> bakedSizes_;
    std::set<int> wantedSizes_;
    GuiSkin skin_;
    Vec2 screen_;
    std::vector<Vec2> origins_;
    std::vector<ScrollFrame> scrolls_;
    std::map<std::string, int, std::less<>> idUses_;
    std::vector<GuiRect> clips_;
    std::map<std::string, float, std::less<>> scrollWritten_;
    std::vector<std::shared_ptr<Texture>> frameTextures_;
    std::vector<GuiRect> controls_, lastControls_;
    bool holding_ = false, lastHolding_ = false;
    bool overlayPass_ = false;
    std::vector<GuiRect> covers_;  // the overlay's boxes in this pass
    int lastDrawCalls_ = 0;
};

}  // namespace platform
