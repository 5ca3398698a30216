// "Player": the video player's controls: play, pause, next, previous, back, replay, like and unlike, the
// progress bar's parts, the buffering spinner and the shades behind the controls.

#include "SpriteKit.h"

namespace art {
namespace {

using namespace colours;

SpriteDef BarPart(const std::string& name, int kind, const std::string& purpose) {
    // kind 0: track, 1: buffered part, 2: played part.
    return {name, 96, 48, {24, 22, 24, 22}, {0.5f, 0.5f}, purpose, [kind](Canvas& c) {
                // All three kinds use the same bar, canvas and borders, so the parts line up when
                // laid over each other at the same height. The ends are half circles of radius 16
                // that finish at x = 6 + 16 = 22, within the 24 px border, and so stay round at
                // any length that leaves room for both borders.
                const Shape bar = RoundRect({48, 23}, {42, 16}, 16);
                if (kind == 0) {
                    DropShadow(c, Offset(bar, 3), 2, 2.5f, 0.35f);
                    c.Fill(Offset(bar, 3), Solid(WithAlpha(kWhite, 0.95f)));
                    c.Fill(bar, Solid(WithAlpha(Hex(0x35456E), 0.85f)));
                } else if (kind == 1) {
                    // No rim here, unlike the other two kinds: the track's white rim stays visible
                    // around the buffered part. Its alpha lets the dark track show through.
                    c.Fill(bar, Solid(WithAlpha(kSkyLight, 0.75f)));
                } else {
                    // Grown by 2 px where the track's rim is grown by 3, so 1 px of white still
                    // shows around the yellow edge. Any kind other than 0 and 1 ends up here.
                    c.Fill(Offset(bar, 2), Solid(tones::kYellow.outline));
                    c.Fill(bar, Linear({0, 7}, tones::kYellow.light, {0, 39}, tones::kYellow.base));
                    // The bar shrunk by 3 px spans y = 10 to 36, and its copy moved up 12 px ends
                    // at 24. The overlap is a gloss strip from 10 to 24 that stays clear of the
                    // edge.
                    c.Fill(Offset(bar, -3) & Translate(Offset(bar, -3), {0, -12}), Solid(WithAlpha(kWhite, 0.5f)));
                }
            }};
}

SpriteDef Buffering() {
    return {"Buffering", 128, 128, {}, {0.5f, 0.5f}, "Buffering spinner (turn it); white dots fading round", [](Canvas& c) {
                // Ten dots stand 36 degrees apart on a circle of radius 44. Size and alpha fall
                // with i, from 12 px and 1.0 down to 5.7 px and 0.325, so the still picture
                // already shows a direction. Neighbours are about 27 px apart, more than the 23.3
                // px the two largest radii take together, so the dots do not merge.
                for (int i = 0; i < 10; ++i) {
                    const float a = -kPi / 2 + static_cast<float>(i) * 2 * kPi / 10;
                    const Vec2 at = OnCircle({64, 64}, 44, a);
                    const float r = 12.0f - static_cast<float>(i) * 0.7f;
                    c.Fill(Translate(Circle(at, r), {0, 2}), Solid(kInk), 0.3f, 2);
                    c.Fill(Circle(at, r), Solid(WithAlpha(kWhite, 1.0f - static_cast<float>(i) * 0.075f)));
                }
            }};
}

}  // namespace

AtlasDef PlayerAtlas() {
    AtlasDef atlas{"Player", "The video player's controls.", {}};
    auto& s = atlas.sprites;
    s.push_back(RoundGlyphButton("Play", 180, tones::kGreen, Glyph::Play, "Play (shown while paused)", 0.48f));
    s.push_back(RoundGlyphButton("Pause", 180, tones::kYellow, Glyph::Pause, "Pause (shown while playing)", 0.44f));
    s.push_back(RoundGlyphButton("Replay", 160, tones::kBlue, Glyph::Replay, "Watch the episode again"));
    s.push_back(RoundGlyphButton("Next", 148, tones::kBlue, Glyph::Next, "Next episode (pulses near the end)", 0.46f));
    s.push_back(RoundGlyphButton("Previous", 148, tones::kBlue, Glyph::Previous, "Previous episode", 0.46f));
    s.push_back(RoundGlyphButton("Back", 132, tones::kCoral, Glyph::Back, "Back to the menu"));
    // Like and Unlike share size, body and rim, so toggling changes only the heart.
    s.push_back(RoundColourGlyphButton("Like", 132, tones::kSnow, Glyph::HeartOutline, kPink, kCoralDeep, kWhite, "Like the episode (not liked yet)"));
    s.push_back(RoundColourGlyphButton("Unlike", 132, tones::kSnow, Glyph::Heart, Hex(0xFF9DAE), kCoralDeep, kWhite, "Unlike (liked; a full heart)"));
    s.push_back(BarPart("ProgressTrack", 0, "Sliced progress bar background (also the seek area)"));
    s.push_back(BarPart("ProgressBuffer", 1, "Sliced buffered part of the progress bar"));
    s.push_back(BarPart("ProgressFill", 2, "Sliced played part of the progress bar, sunny yellow"));
    s.push_back({"ProgressKnob", 64, 64, {}, {0.5f, 0.5f}, "Handle at the end of the played part", [](Canvas& c) {
                     GlossOptions o;
                     o.outline = 4;
                     o.lip = 4;
                     o.shadow = 3;
                     // The pale ring goes under the knob and reaches 20 + 7 = 27 px from the
                     // centre, which still fits the 64 px canvas.
                     c.Fill(Offset(Circle({32, 30}, 20), 7), Solid(WithAlpha(kWhite, 0.9f)));
                     GlossyBody(c, Circle({32, 30}, 20), tones::kYellow, o);
                 }});
    s.push_back(Buffering());
    s.push_back({"ControlsBar", 160, 128, {60, 56, 60, 56}, {0.5f, 0.5f}, "Sliced see-through dark tray behind the controls", [](Canvas& c) {
                     const Shape tray = RoundRect({80, 64}, {74, 58}, 48);
                     c.Fill(tray, Solid(WithAlpha(kInk, 0.45f)));
                     c.Fill(Outline(Offset(tray, -2), 3), Solid(WithAlpha(kWhite, 0.25f)));
                 }});
    // The colour depends on y alone, so stretching sideways does not change it. Both ends use the
    // same ink and only the alpha falls, from 0.65 at the top through 0.325 at y = 80 to nothing,
    // which lets the shade end without a visible line.
    s.push_back({"TitleShade", 16, 160, {}, {0.5f, 1.0f}, "Shade from the top edge down, behind the episode title; stretch sideways",
                 [](Canvas& c) { c.Flood(Linear({0, 0}, WithAlpha(kInk, 0.65f), {0, 160}, WithAlpha(kInk, 0.0f))); }});
    return atlas;
}

}  // namespace art
