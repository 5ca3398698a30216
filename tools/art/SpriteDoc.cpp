/*
 * Writes the sprite catalogue as Markdown: a fixed introduction, then a heading, a purpose and a
 * table for each atlas, with a row per sprite. Only the definitions' data is read; no sprite is
 * drawn. Names and purposes go out unescaped, so a pipe or line break in a purpose would split its
 * table row.
 */
#include "SpriteDoc.h"

#include <cstdio>
#include <fstream>

#include "AtlasWriter.h"

namespace art {
namespace {

// The cast to double keeps the fraction: at 100 pixels to a unit, 88 becomes 0.88.
std::string Units(int pixels) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(pixels) / kBasePixelsPerUnit);
    return text;
}

std::string Fraction(float v) {
    char text[32];
    // %g drops trailing zeros, so a pivot reads 0.5 or 1.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

}  // namespace

bool WriteSpriteDoc(const std::vector<AtlasDef>& atlases, const std::filesystem::path& file) {
    // Binary mode keeps plain \n line ends on every platform, so the file doesn't differ by
    // system. The folder must already exist, as opening a stream doesn't create it.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // This text is literal: the sizes, scales and atlas names in it don't follow the catalogue and
    // have to be edited here when those change.
    out << "# Sprites\n\n"
           "Made at build time by `art_generator` (tools/art) into the generated resources. Every atlas comes in two\n"
           "sets with the same frames and the same world size: `<Atlas>.x1` (100 pixels per unit) and `<Atlas>.x2`\n"
           "(200 pixels per unit, drawn at double resolution). The data asset is\n"
           "`GraphicPlatforms/AtlasesData/<Atlas>.x1` (or `.x2`), its picture `GraphicPlatforms/Atlases/<Atlas>.x1`.\n\n"
           "Sizes below are in 1x pixels and in world units (100 pixels to a unit). The art is drawn for a menu\n"
           "about 20.5 x 11.5 units in view (2048 x 1152 design pixels): cards 7 units apart, tabs 2.7 units apart.\n"
           "A border is the nine-patch margin (left, top, right, bottom) in 1x pixels; sprites with a border are\n"
           "meant for sliced sprites, whose width and height are given in pixels at 100 pixels to a unit, and stay\n"
           "clean at any size not smaller than the two borders together. The pivot is a fraction of the frame from\n"
           "its bottom-left corner. Icons are white so they can be tinted; `ButtonWhite` and `ButtonRoundWhite` are\n"
           "grey-scale so a tint gives them any colour. An `Icon*` (88 px) sits on a 128 px round button at a scale\n"
           "of about 0.9, 0.04 units above the button's centre; the ready-made buttons already carry theirs.\n\n"
           "Atlases: `Common`, `Icons` and `Popups` are shared by every scene (one 2048 x 2048 sheet at 2x could not\n"
           "hold them all), `Menu` and `Background` serve the main menu, `Logo` the logo scene, `Player` the player.\n\n"
           "Regenerate this file with `art_generator --doc tools/art/SPRITES.md` after changing the catalogue.\n";
    for (const AtlasDef& atlas : atlases) {
        out << "\n## " << atlas.name << "\n\n" << atlas.purpose << "\n\n";
        // The header, the separator and the rows below must keep the same six columns.
        out << "| Sprite | Size (px) | Size (units) | Border | Pivot | Use |\n";
        out << "|---|---|---|---|---|---|\n";
        for (const SpriteDef& s : atlas.sprites) {
            out << "| `" << s.name << "` | " << s.width << " x " << s.height << " | " << Units(s.width) << " x " << Units(s.height) << " | ";
            // One non-zero side is enough to print all four; a dash means the sprite has no
            // border.
            if (s.border.Any())
                out << s.border.left << ", " << s.border.top << ", " << s.border.right << ", " << s.border.bottom;
            else
                out << "-";
            out << " | " << Fraction(s.pivot.x) << ", " << Fraction(s.pivot.y) << " | " << s.purpose << " |\n";
        }
    }
    // A failed open or insertion sticks in the stream and turns later output into no-ops, so the
    // steps above need no checks of their own.
    return static_cast<bool>(out);
}

}  // namespace art
