// "Common" (plain pixels, buttons, progress bars, the loading icon, the keyboard), "Icons" (white glyphs)
// and "Popups" (popup bodies and pictures, the gate's digits, the rate prompt's smiles).

#include "SpriteKit.h"

namespace art {
namespace {

using namespace colours;

// Flood leaves no soft edge, so the square keeps its full colour up to the border however far it
// is stretched.
SpriteDef Pixel(const std::string& name, int size, Rgba colour, const std::string& purpose) {
    return {name, size, size, {}, {0.5f, 0.5f}, purpose, [colour](Canvas& c) { c.Flood(Solid(colour)); }};
}

// A cream card with a thick sky rim, the body of every window popup.
SpriteDef PopupPanel(const std::string& name, Rgba faceTop, Rgba faceBottom, Rgba rim, const std::string& purpose) {
    // The face spans x 14 to 186 with corners of radius 52, so the curves end at x 66, inside the
    // 80 pixel borders. Only the straight 40 pixel middle stretches; a larger radius needs larger
    // borders.
    return {name, 200, 200, {80, 80, 80, 80}, {0.5f, 0.5f}, purpose, [=](Canvas& c) {
                const Shape body = RoundRect({100, 96}, {86, 84}, 52);
                // The shadow is made from the grown shape, rim included, since a shadow of the
                // face alone would be mostly hidden under the rim.
                DropShadow(c, Offset(body, 8), 7, 5, 0.3f);
                c.Fill(Offset(body, 8), Solid(rim));
                c.Fill(body, Linear({0, 40}, faceTop, {0, 160}, faceBottom));
                // A light inner line follows the rim at a fixed distance, so it slices cleanly.
                c.Fill(Outline(Offset(body, -9), 3), Solid(WithAlpha(kWhite, 0.8f)));
            }};
}

// The tails and the rounded ends of the band lie within the outer 100 pixels on each side, so
// widening the ribbon stretches only the plain 80 pixels in the middle.
SpriteDef PopupRibbon() {
    return {"PopupRibbon", 280, 104, {100, 40, 100, 40}, {0.5f, 0.5f}, "Title ribbon across the top of a popup; the title label sits on it",
            [](Canvas& c) {
                const Tones& t = tones::kCoral;
                // The point at (28, 61) cuts the swallowtail notch. The inner end at x 64 lies
                // behind the band, which starts at x 40.
                const Shape leftTail = Offset(Polygon({{10, 38}, {64, 38}, {64, 84}, {10, 84}, {28, 61}}), 4);
                // Mirrored about x 140, the middle of the 280 pixel sprite; changing the width
                // means moving this axis and the band's centre too.
                const Shape rightTail = MirrorX(leftTail, 140);
                // Both tails are finished before the band is drawn, so that it covers their inner
                // ends and seems to fold in front of them.
                for (const Shape& tail : {leftTail, rightTail}) {
                    DropShadow(c, Offset(tail, 4), 4, 3, 0.25f);
                    c.Fill(Offset(tail, 4), Solid(t.outline));
                    c.Fill(tail, Solid(t.lip));
                }
                GlossOptions o;
                o.lip = 5;
                o.sparkle = false;
                GlossyBody(c, RoundRect({140, 44}, {100, 30}, 14), t, o);
            }};
}

SpriteDef PopupInset() {
    return {"PopupInset", 96, 96, {36, 36, 36, 36}, {0.5f, 0.5f}, "Light inset inside a popup for text or a picture", [](Canvas& c) {
                // The corners end at 6 + 26 = 32, inside the 36 pixel borders, so slicing keeps
                // them round.
                const Shape body = RoundRect({48, 48}, {42, 42}, 26);
                c.Fill(Offset(body, 3), Solid(Hex(0xB7DDF3)));
                c.Fill(body, Solid(kWhite));
                // Inner shade along the top edge.
                c.Fill(body - Translate(body, {0, 5}), Solid(kInk), 0.1f);
            }};
}

// Same build as the inset, with a shadow and a stronger rim. Removing a copy moved 5 pixels down
// leaves a thin dark band under the top edge, which makes the field look sunken.
SpriteDef InputField() {
    return {"InputField", 120, 88, {44, 40, 44, 40}, {0.5f, 0.5f}, "Text field (feedback text, age field)", [](Canvas& c) {
                const Shape body = RoundRect({60, 42}, {52, 34}, 30);
                DropShadow(c, Offset(body, 5), 3, 2.5f, 0.25f);
                c.Fill(Offset(body, 5), Solid(kSkyDeep));
                c.Fill(body, Solid(kWhite));
                c.Fill(body - Translate(body, {0, 5}), Solid(kInk), 0.12f);
            }};
}

// The button fills its whole 120 pixel square in both states, so swapping the plain and the picked
// sprite does not move it. The digit is left to a label, so one picture serves every digit.
SpriteDef DigitButton(const std::string& name, const Tones& tones, bool picked, const std::string& purpose) {
    return {name, 120, 120, {}, {0.5f, 0.5f}, purpose, [tones, picked](Canvas& c) { DrawRoundButton(c, 120, tones, picked); }};
}

SpriteDef CheckBadge() {
    return {"CheckBadge", 52, 52, {}, {0.5f, 0.5f}, "Small green tick badge (a picked digit, a done step)", [](Canvas& c) {
                const Shape body = Circle({26, 25}, 20);
                DropShadow(c, Offset(body, 3), 2, 2, 0.3f);
                // The white ring sets the green badge apart from the button it lies on, which may
                // be green as well.
                c.Fill(Offset(body, 3), Solid(kWhite));
                c.Fill(body, Linear({0, 6}, tones::kGreen.light, {0, 44}, tones::kGreen.base));
                c.Fill(MakeGlyph(Glyph::Check, {26, 25}, 24), Solid(kWhite));
            }};
}

// Both states share the canvas, the cap and the slice borders, so a key can swap pictures while
// held without moving its neighbours. The last border is 30 instead of 24 to hold the lip below
// the cap.
SpriteDef KeyCap(const std::string& name, bool pressed, const std::string& purpose) {
    return {name, 72, 80, {24, 24, 24, 30}, {0.5f, 0.5f}, purpose, [pressed](Canvas& c) {
                GlossOptions o;
                o.outline = 3;
                o.lip = 6;
                o.shadow = 3;
                o.pressed = pressed;
                o.sparkle = false;
                GlossyBody(c, RoundRect({36, 36}, {31, 31}, 14), pressed ? tones::kYellow : tones::kSnow, o);
            }};
}

SpriteDef KeyboardPanel() {
    return {"KeyboardPanel", 128, 128, {48, 48, 48, 48}, {0.5f, 0.5f}, "Tray behind the on-screen keyboard's keys", [](Canvas& c) {
                // The corner curves end 44 pixels from the left and right edges, inside the 48
                // pixel borders.
                const Shape body = RoundRect({64, 62}, {56, 54}, 36);
                DropShadow(c, Offset(body, 5), 4, 4, 0.3f);
                c.Fill(Offset(body, 5), Solid(kSkyDeep));
                c.Fill(body, Linear({0, 10}, Hex(0xDDF4FF), {0, 118}, Hex(0xA9DDF7)));
            }};
}

// The rate prompt's faces, from very sad (1) to beaming (5).
SpriteDef Smile(int power) {
    // Static, so the drawing function can use the table after Smile has returned while storing
    // only the number. The index is power - 1 with no check, so power has to be 1 to 5; the same
    // holds for the purposes below.
    static const Tones faces[5] = {
        {Hex(0xFFB3A8), Hex(0xFF6F5E), Hex(0xD9473C), Hex(0xB3342C)},
        {Hex(0xFFD7A3), Hex(0xFFA445), Hex(0xE07A18), Hex(0xB65E10)},
        {Hex(0xFFF2A0), Hex(0xFFD22E), Hex(0xE8A313), Hex(0xB7800B)},
        {Hex(0xE0F8A0), Hex(0xB6E24A), Hex(0x88BC2A), Hex(0x6A9A1E)},
        {Hex(0xBDF4A0), Hex(0x5DCB45), Hex(0x3E9E2E), Hex(0x2D7A22)},
    };
    static const char* purposes[5] = {"Rate prompt face 1: very sad", "Rate prompt face 2: sad", "Rate prompt face 3: so-so",
                                      "Rate prompt face 4: happy", "Rate prompt face 5: delighted"};
    return {"Smile" + std::to_string(power), 136, 136, {}, {0.5f, 0.5f}, purposes[power - 1], [power](Canvas& c) {
                const Tones& t = faces[power - 1];
                const Shape face = Circle({68, 64}, 54);
                DropShadow(c, Offset(face, 5), 5, 4, 0.3f);
                c.Fill(Offset(face, 5), Solid(t.outline));
                // The gradient's centre sits up and left of the face's centre, which makes the
                // disc look like a ball lit from that side.
                c.Fill(face, Radial({52, 42}, 80, t.light, t.base));
                // Here the copy moves up, not down, so what remains is a crescent along the lower
                // edge: the shaded underside.
                c.Fill(face - Translate(face, {0, -6}), Solid(t.lip), 0.5f);
                const Rgba ink = Hex(0x3A2A3F);
                // Only faces 3 to 5 have rosy cheeks; the two sad ones go without.
                if (power >= 3) {
                    for (float x : {34.0f, 102.0f}) c.Fill(Ellipse({x, 78}, {11, 7}), Solid(kPink), 0.55f);
                }
                // Eyes.
                for (float side : {-1.0f, 1.0f}) {
                    const Vec2 eye{68 + side * 20, 52};
                    // Only the happiest face has closed, arched eyes. The others have open ones
                    // with a white glint, placed up and left in both eyes rather than mirrored.
                    if (power == 5) {
                        c.Fill(Arc({eye.x, eye.y + 6}, 9, 5.5f, kPi + 0.25f, 2 * kPi - 0.25f), Solid(ink));
                    } else {
                        c.Fill(Ellipse(eye, {6.5f, 9}), Solid(ink));
                        c.Fill(Circle({eye.x - 2, eye.y - 3.5f}, 2.4f), Solid(kWhite));
                    }
                    // The inner end of each brow is higher than the outer one, which reads as
                    // sorrow. It rises 6 pixels for face 1 and only 2 for face 2, so the second
                    // looks less upset.
                    if (power == 1) c.Fill(Capsule({68 + side * 31, 38}, {68 + side * 13, 32}, 3), Solid(ink));
                    if (power == 2) c.Fill(Capsule({68 + side * 29, 37}, {68 + side * 12, 35}, 2.6f), Solid(ink));
                }
                // Mouths.
                switch (power) {
                case 1:
                    // The arc's centre lies below the mouth and only the top quarter of the circle
                    // is drawn, so the corners hang down by about 6 pixels.
                    c.Fill(Arc({68, 104}, 20, 6, 5 * kPi / 4, 7 * kPi / 4), Solid(ink));
                    // A tear under the left eye: a circle with a triangle on top, whose tip at y
                    // 58 makes the drop's point.
                    c.Fill(Circle({44, 70}, 5) | Triangle({39.5f, 68}, {48.5f, 68}, {44, 58}), Solid(Hex(0x58C7FF)));
                    break;
                case 2:
                    // A wider circle and a shorter piece of it give a flatter frown than face 1,
                    // with corners only about 2 pixels below the middle.
                    c.Fill(Arc({68, 116}, 30, 5.5f, 4.35f, 5.07f), Solid(ink));
                    break;
                case 3:
                    c.Fill(Capsule({55, 86}, {81, 86}, 3), Solid(ink));
                    break;
                case 4:
                    // The centre is now above the mouth and the lower part of the circle is used,
                    // which turns the curve into a smile.
                    c.Fill(Arc({68, 66}, 22, 6, 0.55f, kPi - 0.55f), Solid(ink));
                    break;
                default: {
                    // The lower half of a circle makes an open mouth. The tongue and teeth are
                    // each cut to this shape, so their round outlines cannot spill onto the face.
                    const Shape mouth = Circle({68, 76}, 23) & HalfPlane({68, 76}, {0, 1});
                    c.Fill(Offset(mouth, 1), Solid(ink));
                    c.Fill(Circle({68, 100}, 12) & mouth, Solid(Hex(0xFF7F9B)));
                    c.Fill(RoundRect({68, 79}, {14, 3}, 2) & mouth, Solid(kWhite));
                }
                }
            }};
}

// All three kinds use the same bar on the same canvas, so track, buffer and fill line up when
// stacked at equal size. Any kind other than 0 or 1 draws the buffered part.
SpriteDef ProgressPart(const std::string& name, int kind, const std::string& purpose) {
    // kind 0: track, 1: fill, 2: buffered part.
    return {name, 80, 40, {20, 18, 20, 18}, {0.5f, 0.5f}, purpose, [kind](Canvas& c) {
                // The radius equals half the bar's height, so the ends are full half circles. They
                // finish at x 19, inside the 20 pixel border, and stay round however long the bar
                // gets.
                const Shape bar = RoundRect({40, 19}, {35, 14}, 14);
                if (kind == 0) {
                    // The track's border is 3 pixels and the fill's is 2, so a thin white edge
                    // remains around a filled bar.
                    c.Fill(Offset(bar, 3), Solid(kWhite));
                    c.Fill(bar, Solid(Hex(0xBFD3E3)));
                    c.Fill(bar - Translate(bar, {0, 4}), Solid(kInk), 0.18f);
                } else if (kind == 1) {
                    c.Fill(Offset(bar, 2), Solid(tones::kGreen.outline));
                    c.Fill(bar, Linear({0, 5}, tones::kGreen.light, {0, 33}, tones::kGreen.base));
                    // The shrunk bar covers y 8 to 30 and its raised copy y -2 to 20; they share y
                    // 8 to 20, so the gloss lies on the upper half only.
                    const Shape gloss = Offset(bar, -3) & Translate(Offset(bar, -3), {0, -10});
                    c.Fill(gloss, Solid(WithAlpha(kWhite, 0.45f)));
                } else {
                    c.Fill(bar, Solid(WithAlpha(kSkyLight, 0.9f)));
                }
            }};
}

// Round and unsliced, for use at its own proportions. The centre is 2 pixels above the middle of
// the canvas, which leaves more room below for the lip and the shadow.
SpriteDef ProgressKnob() {
    return {"ProgressKnob", 56, 56, {}, {0.5f, 0.5f}, "Round handle at the end of a progress bar", [](Canvas& c) {
                GlossOptions o;
                o.outline = 3;
                o.lip = 3;
                o.shadow = 3;
                GlossyBody(c, Circle({28, 26}, 20), tones::kYellow, o);
            }};
}

// Ten dots run clockwise from the top and shrink from radius 11 to 5.15, which shows the direction
// of the turn. The five colours repeat, so dots opposite each other match.
SpriteDef LoadingIcon() {
    return {"LoadingIcon", 112, 112, {}, {0.5f, 0.5f}, "Spinning loading icon (turned -360 degrees a second)", [](Canvas& c) {
                const Rgba dots[5] = {kSky, kGrass, kSun, kCoral, kPurple};
                // Counts down so that larger dots cover smaller ones. With outlines the first two
                // have radii of 13 and 12.35 but centres only 24.7 apart, so they touch and the
                // order is visible.
                for (int i = 9; i >= 0; --i) {
                    const float angle = -kPi / 2 + static_cast<float>(i) * 2 * kPi / 10;
                    const Vec2 at = OnCircle({56, 56}, 40, angle);
                    const float r = 11.0f - static_cast<float>(i) * 0.65f;
                    const Rgba colour = dots[i % 5];
                    c.Fill(Translate(Circle(at, r + 2), {0, 2}), Solid(kInk), 0.25f, 1.5f);
                    c.Fill(Circle(at, r + 2), Solid(Darker(colour, 0.25f)));
                    c.Fill(Circle(at, r), Linear({0, at.y - r}, Lighter(colour, 0.35f), {0, at.y + r}, colour));
                }
            }};
}

// The ring is the same in both states and the chosen one only adds a dot and its gleam, so
// switching pictures does not shift the button.
SpriteDef Radio(const std::string& name, bool on, const std::string& purpose) {
    return {name, 72, 72, {}, {0.5f, 0.5f}, purpose, [on](Canvas& c) {
                const Shape ring = Circle({36, 34}, 26);
                DropShadow(c, Offset(ring, 4), 3, 2.5f, 0.3f);
                c.Fill(Offset(ring, 4), Solid(kSkyDeep));
                c.Fill(ring, Linear({0, 8}, kWhite, {0, 60}, Hex(0xE4F3FC)));
                if (on) {
                    c.Fill(Circle({36, 34}, 15), Linear({0, 19}, tones::kGreen.light, {0, 49}, tones::kGreen.base));
                    c.Fill(Ellipse({31, 28}, {5, 3}), Solid(WithAlpha(kWhite, 0.8f)));
                }
            }};
}

// Offsets are for k 1 and scale with it. The eyes sit at the height of centre and the mouth below,
// so centre is the eye line and not the middle of the face.
void DrawSadFace(Canvas& c, Vec2 centre, float k) {
    // The same value as the ink of the Background atlas's faces. That constant is local to its own
    // source file, so matching the two means changing both.
    const Rgba ink = Hex(0x3A3F5C);
    for (float side : {-1.0f, 1.0f}) {
        c.Fill(Ellipse({centre.x + side * 16 * k, centre.y}, {4.5f * k, 6 * k}), Solid(ink));
        c.Fill(Circle({centre.x + side * 16 * k - 1.5f * k, centre.y - 2.5f * k}, 1.7f * k), Solid(kWhite));
    }
    // The upper quarter of a circle centred 24 k below the eyes gives a frown, as on the saddest
    // rate face.
    c.Fill(Arc({centre.x, centre.y + 24 * k}, 11 * k, 4 * k, 5 * kPi / 4, 7 * kPi / 4), Solid(ink));
}

// A round coloured badge with a white glyph, pinned to the corner of a popup picture.
void CornerBadge(Canvas& c, Vec2 at, float r, const Tones& tones, Glyph glyph) {
    // The white rim adds 4 pixels to r, and the shadow needs a little more below; keep that much
    // room to the sprite's edge. The glyph, at 1.15 r, takes a little over half of the disc's
    // width.
    const Shape body = Circle(at, r);
    DropShadow(c, Offset(body, 4), 3, 2.5f, 0.3f);
    c.Fill(Offset(body, 4), Solid(kWhite));
    c.Fill(body, Linear({0, at.y - r}, tones.light, {0, at.y + r}, tones.base));
    c.Fill(MakeGlyph(glyph, at, r * 1.15f), Solid(kWhite));
}

// The cloud sits left of the middle to leave room for the badge, which is painted last and
// overlaps its upper right. With its rim the badge reaches x 210 of 220.
SpriteDef ArtNoInternet() {
    return {"ArtNoInternet", 220, 180, {}, {0.5f, 0.5f}, "Picture of the no-internet popup: a sad cloud without signal", [](Canvas& c) {
                const Shape cloud = CloudShape({104, 96}, 112);
                DrawCloud(c, cloud, 5);
                DrawSadFace(c, {104, 100}, 1.2f);
                CornerBadge(c, {176, 54}, 30, tones::kCoral, Glyph::NoInternet);
            }};
}

SpriteDef ArtDownloadError() {
    return {"ArtDownloadError", 220, 180, {}, {0.5f, 0.5f}, "Picture of the download-error popup: a cloud whose download failed", [](Canvas& c) {
                const Shape cloud = CloudShape({104, 96}, 112);
                DrawCloud(c, cloud, 5);
                const Shape arrow = MakeGlyph(Glyph::Download, {104, 104}, 64);
                // The dark outline lifts the blue arrow off the pale cloud. The gradient below
                // runs over y 72 to 136, which is 104 plus and minus half the arrow's size of 64;
                // moving or resizing the arrow means changing those numbers too.
                c.Fill(Offset(arrow, 4), Solid(kSkyDeep));
                c.Fill(arrow, Linear({0, 72}, tones::kBlue.light, {0, 136}, tones::kBlue.base));
                CornerBadge(c, {178, 54}, 28, tones::kCoral, Glyph::Close);
            }};
}

// One layout for several popup pictures. The parameter tones hides the namespace of that name
// here, so the colours are those the caller chose. They are captured by value because the drawing
// runs after this call.
SpriteDef ArtGlyph(const std::string& name, Glyph glyph, const Tones& tones, float size, const std::string& purpose, bool rings) {
    return {name, 180, 180, {}, {0.5f, 0.5f}, purpose, [=](Canvas& c) {
                // Four pixels above the middle of the sprite, to leave space for the shadow below.
                const Vec2 centre{90, 86};
                if (rings) {
                    for (float side : {-1.0f, 1.0f}) {
                        // Angle pi points left and 0 points right, so each pass puts two arcs
                        // beside the glyph, as if it were ringing. The outer one reaches 74 + 3.5
                        // pixels from the centre and still fits the 180 pixel sprite.
                        const float base = side < 0 ? kPi : 0;
                        c.Fill(Arc(centre, 74, 7, base - 0.45f, base + 0.45f), Solid(WithAlpha(tones.base, 0.8f)));
                        c.Fill(Arc(centre, 58, 6, base - 0.35f, base + 0.35f), Solid(WithAlpha(tones.base, 0.55f)));
                    }
                }
                // Comes after the arcs so that a wide glyph covers them. For size 104 the gradient
                // runs from y 34 to 138, the full height given to the glyph.
                const Shape g = MakeGlyph(glyph, centre, size);
                DropShadow(c, Offset(g, 6), 5, 4, 0.3f);
                c.Fill(Offset(g, 6), Solid(tones.outline));
                c.Fill(g, Linear({0, centre.y - size / 2}, tones.light, {0, centre.y + size / 2}, tones.base));
                // A soft sheen over the upper part of the glyph.
                c.Fill(Offset(g, -5) & HalfPlane({0, centre.y - size * 0.1f}, {0, -1}),
                       Linear({0, centre.y - size / 2}, WithAlpha(kWhite, 0.5f), {0, centre.y - size * 0.1f}, WithAlpha(kWhite, 0.05f)));
            }};
}

SpriteDef ArtLock() {
    return {"ArtParentLock", 180, 180, {}, {0.5f, 0.5f}, "Picture of the parental gate: a shield with a lock", [](Canvas& c) {
                // Growing the polygon by 8 rounds its sharp corners as well as enlarging it: the
                // top moves from y 16 to 8 and the point from 158 to 166, which is where the
                // gradient ends.
                const Shape shield = Offset(Polygon({{90, 16}, {150, 38}, {144, 104}, {90, 158}, {36, 104}, {30, 38}}), 8);
                DropShadow(c, Offset(shield, 6), 5, 4, 0.3f);
                c.Fill(Offset(shield, 6), Solid(tones::kBlue.outline));
                c.Fill(shield, Linear({0, 10}, tones::kBlue.light, {0, 166}, tones::kBlue.base));
                // The shield shrunk by 8 and raised by 70 overlaps the real one only in its upper
                // part, giving a sheen whose lower edge follows the shield's point.
                c.Fill(shield & Translate(Offset(shield, -8), {0, -70}), Solid(WithAlpha(kWhite, 0.35f)));
                GlyphWithShadow(c, MakeGlyph(Glyph::Lock, {90, 86}, 78), kWhite, 3);
            }};
}

SpriteDef ArtMail() {
    return {"ArtMail", 200, 160, {}, {0.5f, 0.5f}, "Picture of the feedback page: a letter with a heart seal", [](Canvas& c) {
                const Shape body = RoundRect({100, 80}, {82, 56}, 14);
                DropShadow(c, Offset(body, 5), 5, 4, 0.3f);
                c.Fill(Offset(body, 5), Solid(kSkyDeep));
                c.Fill(body, Linear({0, 24}, kWhite, {0, 136}, Hex(0xE3F3FD)));
                // The flap is cut to the envelope, so a change to its points cannot push it past
                // the rounded corners.
                const Shape flap = Offset(Polygon({{26, 30}, {174, 30}, {100, 88}}), 2) & body;
                // The flap's own shape, 3 pixels lower and blurred, goes under it and makes the
                // fold stand out from the paper.
                c.Fill(Translate(flap, {0, 3}), Solid(kInk), 0.12f, 2);
                c.Fill(flap, Solid(Hex(0xD3ECFB)));
                // Drawn last and centred at y 90, so that the seal covers the flap's tip near y
                // 88.
                const Shape heart = Heart({100, 90}, 44);
                c.Fill(Offset(heart, 4), Solid(kWhite));
                c.Fill(heart, Linear({0, 70}, Hex(0xFF9AA8), {0, 112}, kCoralDeep));
            }};
}

SpriteDef ArtStars() {
    return {"ArtStars", 280, 110, {}, {0.5f, 0.5f}, "Row of three stars over the rate prompt's question", [](Canvas& c) {
                // The three arrays belong together by index. The middle star is larger and 14
                // pixels higher, which gives the row its arch.
                const float xs[3] = {58, 140, 222}, ys[3] = {64, 50, 64}, sizes[3] = {74, 92, 74};
                for (int i = 0; i < 3; ++i) {
                    const Shape star = MakeGlyph(Glyph::Star, {xs[i], ys[i]}, sizes[i]);
                    DropShadow(c, Offset(star, 5), 4, 3, 0.3f);
                    c.Fill(Offset(star, 5), Solid(tones::kYellow.outline));
                    // Gradient and gleam are derived from each star's own place and size, so a
                    // star can be moved or resized in the arrays alone.
                    c.Fill(star, Linear({0, ys[i] - sizes[i] / 2}, tones::kYellow.light, {0, ys[i] + sizes[i] / 2}, tones::kYellow.base));
                    c.Fill(Ellipse({xs[i] - sizes[i] * 0.12f, ys[i] - sizes[i] * 0.12f}, {sizes[i] * 0.08f, sizes[i] * 0.05f}),
                           Solid(WithAlpha(kWhite, 0.85f)));
                }
            }};
}

}  // namespace

// Lists the shared sprites; painting happens later, when each drawing function gets a canvas.
// Pictures that replace each other while running, such as ButtonOk and ButtonOkInactive or
// ButtonSoundOn and ButtonSoundOff, are built at the same size, so a swap does not shift or
// rescale them. Keep that when changing one of a pair.
AtlasDef CommonAtlas() {
    AtlasDef atlas{"Common", "Shared by every scene: plain pixels, glossy buttons (sliced and round, plain and with icons), progress "
                             "bars, the loading icon, radio buttons, the text field and the on-screen keyboard.",
                   {}};
    auto& s = atlas.sprites;
    s.push_back(Pixel("White", 1, kWhite, "One white pixel: plain tinted rectangles (scale it)"));
    // The black is opaque here; the see-through look has to come from the alpha set where the
    // sprite is shown.
    s.push_back(Pixel("Dimming", 4, Hex(0x000000), "Black square stretched over the screen behind window popups (alpha 0.7)"));
    s.push_back(SlicedButton("ButtonBlue", tones::kBlue, "Sliced glossy button, sky blue (general actions)"));
    s.push_back(SlicedButton("ButtonGreen", tones::kGreen, "Sliced glossy button, green (Ok, yes, send, store)"));
    s.push_back(SlicedButton("ButtonYellow", tones::kYellow, "Sliced glossy button, sunny yellow"));
    s.push_back(SlicedButton("ButtonCoral", tones::kCoral, "Sliced glossy button, coral (no, cancel, delete)"));
    s.push_back(SlicedButton("ButtonPurple", tones::kPurple, "Sliced glossy button, purple"));
    s.push_back(SlicedButton("ButtonOrange", tones::kOrange, "Sliced glossy button, orange"));
    s.push_back(SlicedButton("ButtonGrey", tones::kGrey, "Sliced glossy button, grey (locked or unavailable)"));
    s.push_back(SlicedButton("ButtonWhite", tones::kWhite, "Sliced glossy button in grey-scale, for tinting (the download button's "
                                                            "background: orange when available, grey when not)"));
    // The last argument asks for the pushed-down look; the yellow tones are the same as
    // ButtonYellow's.
    s.push_back(SlicedButton("ButtonPressed", tones::kYellow, "Sliced yellow button pushed down (a held or chosen state)", true));

    // The plain round buttons are 128 pixels wide and the sprites of the Icons atlas 88, so an
    // icon laid on one leaves 20 pixels on each side.
    s.push_back(RoundButton("ButtonRoundBlue", 128, tones::kBlue, "Round glossy button, sky blue; put an Icon* on it"));
    s.push_back(RoundButton("ButtonRoundGreen", 128, tones::kGreen, "Round glossy button, green"));
    s.push_back(RoundButton("ButtonRoundYellow", 128, tones::kYellow, "Round glossy button, yellow"));
    s.push_back(RoundButton("ButtonRoundCoral", 128, tones::kCoral, "Round glossy button, coral"));
    s.push_back(RoundButton("ButtonRoundPurple", 128, tones::kPurple, "Round glossy button, purple"));
    s.push_back(RoundButton("ButtonRoundGrey", 128, tones::kGrey, "Round glossy button, grey (inactive look)"));
    s.push_back(RoundButton("ButtonRoundWhite", 128, tones::kWhite, "Round glossy button in grey-scale, for tinting"));

    s.push_back(RoundGlyphButton("ButtonClose", 104, tones::kCoral, Glyph::Close, "Close button of popups (top-right corner)", 0.46f));
    s.push_back(RoundGlyphButton("ButtonBack", 120, tones::kBlue, Glyph::Back, "Back button (leave a screen)"));
    s.push_back(RoundGlyphButton("ButtonHome", 120, tones::kBlue, Glyph::Home, "Home button (back to the menu)"));
    s.push_back(RoundGlyphButton("ButtonOk", 120, tones::kGreen, Glyph::Check, "Round Ok / accept button"));
    s.push_back(RoundGlyphButton("ButtonNo", 120, tones::kCoral, Glyph::Close, "Round no / cancel button", 0.46f));
    s.push_back(RoundGlyphButton("ButtonOkInactive", 120, tones::kGrey, Glyph::Check, "Round accept button while it cannot be used"));
    s.push_back(RoundGlyphButton("ButtonReset", 120, tones::kCoral, Glyph::Backspace, "Age keypad reset (active look)"));
    s.push_back(RoundGlyphButton("ButtonResetInactive", 120, tones::kGrey, Glyph::Backspace, "Age keypad reset (inactive look)"));
    s.push_back(RoundGlyphButton("ButtonUnlock", 120, tones::kGreen, Glyph::Unlock, "Parental gate: the way-out button, unlocked"));
    s.push_back(RoundGlyphButton("ButtonLocked", 120, tones::kGrey, Glyph::Lock, "Parental gate: the way-out button, locked"));
    s.push_back(RoundGlyphButton("ArrowLeft", 104, tones::kYellow, Glyph::ChevronLeft, "Arrow picker: previous", 0.46f));
    s.push_back(RoundGlyphButton("ArrowRight", 104, tones::kYellow, Glyph::ChevronRight, "Arrow picker: next", 0.46f));
    s.push_back(RoundGlyphButton("ButtonMail", 120, tones::kBlue, Glyph::Mail, "Send feedback mail"));
    s.push_back(RoundGlyphButton("ButtonNotifications", 120, tones::kYellow, Glyph::Bell, "Notification permission (yes)"));
    s.push_back(RoundGlyphButton("ButtonSoundOn", 120, tones::kBlue, Glyph::SoundOn, "Sound switch: on"));
    s.push_back(RoundGlyphButton("ButtonSoundOff", 120, tones::kGrey, Glyph::SoundOff, "Sound switch: off"));
    s.push_back(RoundGlyphButton("ButtonLanguage", 120, tones::kPurple, Glyph::Globe, "Language switch"));

    s.push_back(InputField());
    // The radius of 3 equals half the caret's width, so both ends are round. It leaves 1 pixel
    // free at the sides and 2 at the top and bottom for the soft edge.
    s.push_back({"TextCaret", 8, 56, {}, {0.5f, 0.5f}, "Blinking text cursor / search hint mark",
                 [](Canvas& c) { c.Fill(RoundRect({4, 28}, {3, 26}, 3), Solid(kSkyDeep)); }});
    s.push_back(KeyCap("KeyCap", false, "Sliced on-screen keyboard key"));
    s.push_back(KeyCap("KeyCapPressed", true, "Sliced on-screen keyboard key while held"));
    s.push_back(KeyboardPanel());
    // These three numbers are ProgressPart's kinds: track, fill and buffered part.
    s.push_back(ProgressPart("ProgressTrack", 0, "Sliced progress bar background (download progress)"));
    s.push_back(ProgressPart("ProgressFill", 1, "Sliced progress bar fill, green"));
    s.push_back(ProgressPart("ProgressBuffer", 2, "Sliced progress bar second layer (buffered part)"));
    s.push_back(ProgressKnob());
    s.push_back(LoadingIcon());
    s.push_back(Radio("RadioOff", false, "Radio button, not chosen"));
    s.push_back(Radio("RadioOn", true, "Radio button, chosen"));
    return atlas;
}

AtlasDef IconsAtlas() {
    AtlasDef atlas{"Icons", "White icons, 88 pixels square with a soft shadow, to lay on the round and sliced buttons or to tint.", {}};
    // One icon for each glyph in the list, so a glyph added to AllGlyphs appears here without
    // further changes. Its name becomes part of the sprite's name, so renaming a glyph renames the
    // asset.
    for (Glyph g : AllGlyphs()) {
        atlas.sprites.push_back(IconSprite("Icon" + GlyphName(g), g, 88, "White icon: " + GlyphName(g) + " (tint it or lay it on a button)"));
    }
    return atlas;
}

AtlasDef PopupsAtlas() {
    AtlasDef atlas{"Popups", "Popup bodies and pictures, the parental gate's digits, the age keypad and the rate prompt's smiles.", {}};
    auto& s = atlas.sprites;
    // Both panels share shape, borders and rim and differ only in face colours, so a popup can
    // change between them without a new layout.
    s.push_back(PopupPanel("PopupPanel", kCream, Hex(0xFFF1D6), kSkyDeep, "Sliced body of window popups, cream with a blue rim"));
    s.push_back(PopupPanel("PopupPanelSky", Hex(0xE5F6FF), Hex(0xC4E9FD), kSkyDeep, "Sliced popup body, light sky (notices, the gate)"));
    s.push_back(PopupRibbon());
    s.push_back(PopupInset());
    s.push_back(DigitButton("DigitButton", tones::kBlue, false, "Parental gate digit (or age key) not yet tapped; the digit is a label"));
    s.push_back(DigitButton("DigitButtonPicked", tones::kGreen, true, "Parental gate digit once tapped (pushed down, green)"));
    s.push_back(DigitButton("KeypadButton", tones::kYellow, false, "Age keypad digit; the digit is a label"));
    s.push_back(CheckBadge());

    // Runs over exactly the range that Smile's tables hold; a sixth face needs new entries there
    // and a mouth of its own.
    for (int power = 1; power <= 5; ++power) s.push_back(Smile(power));
    s.push_back(ArtNoInternet());
    s.push_back(ArtDownloadError());
    // The last argument adds the arcs at the sides: the bell and the gift have them, the trash can
    // and the download arrow do not.
    s.push_back(ArtGlyph("ArtBell", Glyph::Bell, tones::kYellow, 104, "Picture of the notifications popup: a ringing bell", true));
    s.push_back(ArtGlyph("ArtTrash", Glyph::Delete, tones::kCoral, 104, "Picture of the delete questions (one episode, all, downloads)", false));
    s.push_back(ArtGlyph("ArtDownload", Glyph::Download, tones::kBlue, 104, "Picture of the abort-download question", false));
    s.push_back(ArtGlyph("ArtGift", Glyph::Gift, tones::kPurple, 104, "Picture of the new game / new episodes popups", true));
    s.push_back(ArtLock());
    s.push_back(ArtMail());
    s.push_back(ArtStars());
    return atlas;
}

}  // namespace art
