#pragma once
// What the generator makes: the atlases, and per sprite its size in design (1x) pixels, its nine-patch
// border, its pivot, what it is for and how it is drawn.

#include <functional>
#include <string>
#include <vector>

#include "Canvas.h"

namespace art {

struct Border {
    int left = 0, top = 0, right = 0, bottom = 0;
    [[nodiscard]] bool Any() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
};

struct SpriteDef {
    std::string name;
    int width = 0, height = 0;  // design pixels; the 2x picture has twice as many
    Border border;              // nine-patch margins in design pixels
    Vec2 pivot{0.5f, 0.5f};     // a fraction of the frame from its bottom-left corner
    std::string purpose;
    std::function<void(Canvas&)> draw;
};

struct AtlasDef {
    std::string name;
    std::string purpose;
    std::vector<SpriteDef> sprites;
};

// Each atlas lives in a file of its own.
[[nodiscard]] AtlasDef CommonAtlas();
[[nodiscard]] AtlasDef IconsAtlas();
[[nodiscard]] AtlasDef PopupsAtlas();
[[nodiscard]] AtlasDef MenuAtlas();
[[nodiscard]] AtlasDef BackgroundAtlas();
[[nodiscard]] AtlasDef LogoAtlas();
[[nodiscard]] AtlasDef PlayerAtlas();

[[nodiscard]] inline std::vector<AtlasDef> AllAtlases() {
    return {CommonAtlas(), IconsAtlas(), PopupsAtlas(), MenuAtlas(), BackgroundAtlas(), LogoAtlas(), PlayerAtlas()};
}

}  // namespace art
