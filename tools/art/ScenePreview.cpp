/*
 * Composes mock-up screens of 2048 x 1152 from the atlases' sprites and saves them as PNG files,
 * so the art can be judged in context. Each screen function makes its own Board, places sprites by
 * "atlas/sprite" names at fixed positions and saves the result. The Board runs a sprite's draw
 * function on a fresh canvas, then scales and blends the pixels onto its own buffer. Later calls
 * cover earlier ones, so a screen is written from back to front.
 */
#include "ScenePreview.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <map>
#include <string>

namespace art {
namespace {

// Holds one picture in memory and the index of sprites to paint on it. The index points into the
// atlases given to the constructor, so they must outlive the board and their sprite lists must not
// change meanwhile.
class Board {
public:
    Board(const std::vector<AtlasDef>& atlases, int width, int height) : width_(width), height_(height), pixels_(width * height * 4, 0.0f) {
        for (const AtlasDef& atlas : atlases)
            for (const SpriteDef& sprite : atlas.sprites) sprites_[atlas.name + "/" + sprite.name] = &sprite;
    }

    // Draws a sprite centred on (x, y), scaled by `k`, tinted by `tint`.
    void Put(const std::string& id, float x, float y, float k = 1.0f, Rgba tint = {1, 1, 1, 1}) {
        const auto it = sprites_.find(id);
        // An unknown name is skipped without a message and the screen is still saved, so a sprite
        // missing from a preview may simply be misspelt. Fill differs: it throws.
        if (it == sprites_.end()) return;
        const SpriteDef& s = *it->second;
        // The sprite is drawn anew at its own size on each call and enlarged afterwards from those
        // pixels, so a large k shows blocks instead of finer detail.
        Canvas canvas(s.width, s.height, 1);
        s.draw(canvas);
        const auto rgba = canvas.ToRgba8();
        const float w = static_cast<float>(s.width) * k, h = static_cast<float>(s.height) * k;
        Blit(rgba, s.width, s.height, x - w / 2, y - h / 2, w, h, tint);
    }

    // Draws a sliced sprite into the rectangle, keeping its borders unscaled.
    void PutSliced(const std::string& id, float x, float y, float w, float h, Rgba tint = {1, 1, 1, 1}) {
        const auto it = sprites_.find(id);
        if (it == sprites_.end()) return;
        const SpriteDef& s = *it->second;
        Canvas canvas(s.width, s.height, 1);
        s.draw(canvas);
        const auto rgba = canvas.ToRgba8();
        // Three columns and three rows are bounded by four cut lines each, in the sprite (sx, sy)
        // and on the board (dx, dy). For TabSelected at x = 470 and width 250 the columns are cut
        // at 0, 60, 116, 176 and land on 345, 405, 535, 595: the ends keep their 60 px and the
        // middle grows from 56 to 130.
        const int sx[4] = {0, s.border.left, s.width - s.border.right, s.width};
        const int sy[4] = {0, s.border.top, s.height - s.border.bottom, s.height};
        const float dx[4] = {x - w / 2, x - w / 2 + static_cast<float>(s.border.left), x + w / 2 - static_cast<float>(s.border.right), x + w / 2};
        const float dy[4] = {y - h / 2, y - h / 2 + static_cast<float>(s.border.top), y + h / 2 - static_cast<float>(s.border.bottom), y + h / 2};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                // A border of zero leaves cells without pixels, which are skipped. TitleShade has
                // no borders, so just its middle cell is drawn and the whole sprite stretches.
                if (sx[i + 1] <= sx[i] || sy[j + 1] <= sy[j]) continue;
                // Blit takes the source width as its row length, so the cell must be copied out
                // into a tightly packed buffer first.
                std::vector<std::uint8_t> part;
                const int pw = sx[i + 1] - sx[i], ph = sy[j + 1] - sy[j];
                for (int yy = 0; yy < ph; ++yy)
                    for (int xx = 0; xx < pw; ++xx)
                        for (int ch = 0; ch < 4; ++ch) part.push_back(rgba[((sy[j] + yy) * s.width + sx[i] + xx) * 4 + ch]);
                // If the rectangle is narrower than both borders together, the middle's width
                // turns negative and Blit drops it, while the corners keep their size and overlap.
                Blit(part, pw, ph, dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j], tint);
            }
    }

    // A picture of the sprite stretched over the whole board.
    void Fill(const std::string& id) { StretchAll(id); }

    [[nodiscard]] bool Save(const std::filesystem::path& file) const {
        std::vector<std::uint8_t> out(pixels_.size());
        for (std::size_t i = 0; i < pixels_.size(); ++i) out[i] = static_cast<std::uint8_t>(std::lround(std::clamp(pixels_[i], 0.0f, 1.0f) * 255));
        // Blit writes only red, green and blue, so the buffer's alpha is still the initial 0.
        // Without this line the saved picture would be fully transparent.
        for (std::size_t i = 3; i < out.size(); i += 4) out[i] = 255;
        // The surface uses the memory of out without copying it, so out has to live until the
        // surface is freed. RGBA32 means the byte order R, G, B, A on any platform.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(out.data(), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
        if (!surface) return false;
        // IMG_SavePNG returns 0 on success. It does not create folders, so the target folder must
        // already exist.
        const bool ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
        SDL_FreeSurface(surface);
        return ok;
    }

private:
    void StretchAll(const std::string& id) {
        // at() throws std::out_of_range for an unknown name, because a screen without its
        // background would be of no use as a preview.
        const SpriteDef& s = *sprites_.at(id);
        Canvas canvas(s.width, s.height, 1);
        s.draw(canvas);
        Blit(canvas.ToRgba8(), s.width, s.height, 0, 0, static_cast<float>(width_), static_cast<float>(height_), {1, 1, 1, 1});
    }

    // Nearest-texel blit with alpha blending (good enough to judge the look).
    void Blit(const std::vector<std::uint8_t>& rgba, int sw, int sh, float x0, float y0, float w, float h, Rgba tint) {
        if (w <= 0 || h <= 0) return;
        // The loops are clipped to the board, so sprites may hang over its edges, as the outer
        // hills do.
        for (int y = std::max(0, static_cast<int>(y0)); y < std::min(height_, static_cast<int>(std::ceil(y0 + h))); ++y)
            for (int x = std::max(0, static_cast<int>(x0)); x < std::min(width_, static_cast<int>(std::ceil(x0 + w))); ++x) {
                // Samples at the pixel's centre. The clamp matters at fractional positions: a 256
                // px sprite placed at 48.64 with width 542.72 ends at 591.36, so pixel 591 is
                // visited, and its centre maps to 256.07, one past the last texel.
                const int u = std::clamp(static_cast<int>((static_cast<float>(x) + 0.5f - x0) / w * static_cast<float>(sw)), 0, sw - 1);
                const int v = std::clamp(static_cast<int>((static_cast<float>(y) + 0.5f - y0) / h * static_cast<float>(sh)), 0, sh - 1);
                const std::uint8_t* p = &rgba[(static_cast<std::size_t>(v) * sw + u) * 4];
                const float a = p[3] / 255.0f * tint.a;
                float* d = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
                // The sprite's colours are taken as straight alpha and multiplied by it here. The
                // tint scales the colours, and its alpha fades the whole sprite.
                d[0] = p[0] / 255.0f * tint.r * a + d[0] * (1 - a);
                d[1] = p[1] / 255.0f * tint.g * a + d[1] * (1 - a);
                d[2] = p[2] / 255.0f * tint.b * a + d[2] * (1 - a);
            }
    }

    int width_, height_;
    std::vector<float> pixels_;
    std::map<std::string, const SpriteDef*> sprites_;
};

// The tree comes after the far hills and before the near ones, so it stands between them. Heights
// written as 1152 - n are measured from the board's bottom edge.
void Landscape(Board& b) {
    b.Fill("Background/SkyGradient");
    b.Put("Background/Sun", 1800, 170);
    b.Put("Background/Rainbow", 1380, 420);
    b.Put("Background/Cloud1", 360, 150);
    b.Put("Background/Cloud2", 1120, 110);
    b.Put("Background/Cloud3", 760, 260);
    b.Put("Background/Balloon", 1600, 360);
    for (float x : {500.0f, 1500.0f, 2500.0f}) b.Put("Background/HillsBack", x, 1152 - 200);
    b.Put("Background/Tree", 1960, 1152 - 300);
    for (float x : {300.0f, 1300.0f, 2300.0f}) b.Put("Background/HillsFront", x, 1152 - 85);
    b.Put("Background/Bush", 1700, 1152 - 110);
    b.Put("Background/Flower1", 120, 1152 - 70);
    b.Put("Background/Flower2", 1900, 1152 - 60);
    b.Put("Background/Butterfly", 560, 520);
}

bool MenuScreen(const std::vector<AtlasDef>& atlases, const std::filesystem::path& file) {
    Board b(atlases, 2048, 1152);
    Landscape(b);
    // Tabs, list buttons, search.
    b.Put("Menu/ListDownloadedOn", 110, 90);
    b.Put("Menu/ListLikedOff", 240, 90);
    b.PutSliced("Menu/TabSelected", 470, 90, 250, 100);
    for (int i = 1; i < 4; ++i) b.PutSliced("Menu/TabIdle", 470 + 270.0f * i, 90, 250, 100);
    b.Put("Menu/SearchButton", 1560, 90);
    b.PutSliced("Menu/SearchField", 1810, 90, 340, 96);
    // Cards 7 units apart.
    for (int i = 0; i < 3; ++i) {
        // The cards are 640 wide and 700 apart, so 60 px lie between them. The first shows a liked
        // episode ready to watch, the second a download in progress and the third a promotion.
        const float x = 320 + 700.0f * i, y = 600;
        b.PutSliced(i == 2 ? "Menu/CardBackPromo" : "Menu/CardBack", x, y, 640, 620);
        // The order is back, picture, frame. The picture is 256 * 2.12 = 543 px wide and the
        // frame's opening 580 - 44 = 536, so the picture's edges and square corners are hidden
        // under the rim. A smaller scale would open a gap.
        b.Put("Menu/PreviewPlaceholder", x, y - 60, 2.12f);
        b.PutSliced(i == 2 ? "Menu/CardFramePromo" : "Menu/CardFrame", x, y - 60, 580, 580);
        if (i < 2) {
            b.Put("Menu/PreviewPlayIcon", x, y - 60);
            b.Put("Menu/NumberBadge", x - 240, y - 300);
            b.PutSliced("Menu/DurationPill", x + 200, y + 180, 140, 52);
            b.Put(i == 0 ? "Menu/CardUnlike" : "Menu/CardLike", x + 230, y - 290);
            b.Put(i == 0 ? "Menu/CardPlay" : "Menu/CardDownload", x, y + 260);
            if (i == 1) {
                b.PutSliced("Common/ProgressTrack", x - 20, y + 180, 360, 40);
                // Both bars start at x - 200: the track is 360 wide around x - 20 and the fill 180
                // wide around x - 110. To show other progress, move the centre by half the change
                // in width.
                b.PutSliced("Common/ProgressFill", x - 110, y + 180, 180, 40);
            }
        } else {
            b.Put("Menu/CardStore", x, y + 260);
        }
        if (i == 0) b.Put("Menu/BadgeNew", x + 200, y - 160);
    }
    b.Put("Menu/WindowVideo", 1740, 1060, 0.8f);
    b.Put("Menu/WindowGames", 1860, 1060, 0.8f);
    b.Put("Menu/WindowSettings", 1980, 1060, 0.8f);
    return b.Save(file);
}

bool PopupScreen(const std::vector<AtlasDef>& atlases, const std::filesystem::path& file) {
    Board b(atlases, 2048, 1152);
    Landscape(b);
    // The dimming goes over the landscape and under the panel, so only the background is darkened.
    b.Put("Common/Dimming", 1024, 576, 600, {1, 1, 1, 0.7f});
    b.PutSliced("Popups/PopupPanel", 1024, 600, 1100, 760);
    b.PutSliced("Popups/PopupRibbon", 1024, 250, 640, 104);
    b.Put("Common/ButtonClose", 1540, 260);
    b.Put("Popups/ArtStars", 1024, 390);
    // The factor i - 3 centres the five faces on 1024, from 684 to 1364.
    for (int i = 1; i <= 5; ++i) b.Put("Popups/Smile" + std::to_string(i), 1024 + (i - 3) * 170.0f, 580);
    b.PutSliced("Common/ButtonGreen", 870, 820, 280, 112);
    b.PutSliced("Common/ButtonCoral", 1180, 820, 280, 112);
    return b.Save(file);
}

bool GateScreen(const std::vector<AtlasDef>& atlases, const std::filesystem::path& file) {
    Board b(atlases, 2048, 1152);
    Landscape(b);
    b.Put("Common/Dimming", 1024, 576, 600, {1, 1, 1, 0.7f});
    b.PutSliced("Popups/PopupPanelSky", 1024, 590, 1300, 860);
    b.Put("Popups/ArtParentLock", 1024, 300);
    for (int d = 0; d < 10; ++d) {
        // Digits fill two rows of five. The division d / 5 is done on integers before the cast and
        // gives the row: 7 lands in column 2 of row 1, at x = 1024 and y = 670.
        const float x = 1024 + (static_cast<float>(d % 5) - 2) * 150, y = 520 + static_cast<float>(d / 5) * 150;
        b.Put(d == 3 || d == 7 ? "Popups/DigitButtonPicked" : "Popups/DigitButton", x, y);
        if (d == 3 || d == 7) b.Put("Popups/CheckBadge", x + 40, y - 40);
    }
    b.Put("Common/ButtonLocked", 1024, 870);
    b.Put("Common/ButtonClose", 1640, 200);
    return b.Save(file);
}

bool PlayerScreen(const std::vector<AtlasDef>& atlases, const std::filesystem::path& file) {
    Board b(atlases, 2048, 1152);
    // Scaled by 8, the 256 px picture covers the full width of 2048. It is square, so 448 px are
    // cut off at the top and at the bottom.
    b.Put("Menu/PreviewPlaceholder", 1024, 576, 8);
    b.PutSliced("Player/TitleShade", 1024, 100, 2048, 200);
    b.PutSliced("Player/ControlsBar", 1024, 1000, 1800, 200);
    b.Put("Player/Back", 150, 120);
    b.Put("Player/Previous", 300, 1000, 0.8f);
    b.Put("Player/Pause", 450, 1000, 0.8f);
    b.Put("Player/Next", 600, 1000, 0.8f);
    // Track, buffer and fill all start at x = 700, for example 900 - 400 / 2. The fill ends at
    // 1100, and the knob at 1090 sits on that end.
    b.PutSliced("Player/ProgressTrack", 1200, 1000, 1000, 48);
    b.PutSliced("Player/ProgressBuffer", 1000, 1000, 600, 48);
    b.PutSliced("Player/ProgressFill", 900, 1000, 400, 48);
    b.Put("Player/ProgressKnob", 1090, 1000);
    b.Put("Player/Unlike", 1820, 1000, 0.9f);
    b.Put("Player/Buffering", 1024, 520);
    return b.Save(file);
}

bool LogoScreen(const std::vector<AtlasDef>& atlases, const std::filesystem::path& file) {
    Board b(atlases, 2048, 1152);
    b.Fill("Background/SkyGradient");
    b.Put("Logo/LogoSun", 1024, 520, 1.4f);
    b.Put("Logo/LogoSparkle", 1380, 260);
    b.Put("Logo/LogoSparkle", 660, 780, 0.7f);
    for (int i = 0; i < 8; ++i) b.Put("Logo/LogoCircle_" + std::to_string(i), 180 + 240.0f * static_cast<float>(i), 1030, 0.8f);
    return b.Save(file);
}

}  // namespace

bool WriteScenePreviews(const std::vector<AtlasDef>& atlases, const std::filesystem::path& folder) {
    // The screens are written in this order and the first failure stops the rest, so files saved
    // before it stay on disk although the result is false.
    return MenuScreen(atlases, folder / "scene-menu.png") && PopupScreen(atlases, folder / "scene-rate.png") &&
           GateScreen(atlases, folder / "scene-gate.png") && PlayerScreen(atlases, folder / "scene-player.png") &&
           LogoScreen(atlases, folder / "scene-logo.png");
}

}  // namespace art
