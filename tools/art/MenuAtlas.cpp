// "Menu": the video window (tabs, list buttons, episode cards and their buttons, badges, search), the menu
// window buttons, the games window's cards and badges, the publisher and delete-all buttons.

#include <tuple>

#include "SpriteKit.h"

namespace art {
namespace {

using namespace colours;

// Nothing is painted here: the drawing code is stored in the sprite and runs when its draw
// function is called with a canvas. The lambda copies tones because that call comes after this
// function has returned, when a reference to the parameter would dangle.
SpriteDef Tab(const std::string& name, const Tones& tones, const std::string& purpose) {
    // The 60 px side borders leave 56 of the 176 px to stretch under a label. The body starts at x
    // = 88 - 79 = 9 and its corner of 32 ends at 41, inside the border, so widening a tab keeps
    // its corners round. A larger radius or a moved body must still fit there.
    return {name, 176, 100, {60, 44, 60, 48}, {0.5f, 0.5f}, purpose, [tones](Canvas& c) {
                GlossOptions o;
                o.outline = 5;
                o.lip = 6;
                GlossyBody(c, RoundRect({88, 45}, {79, 37}, 32), tones, o);
            }};
}

// A white card with a coloured rim and a shadow; the card's texts and picture go on it.
SpriteDef CardBack(const std::string& name, Rgba rim, const std::string& purpose) {
    // The body's corners end at x = 10 + 44 = 54, well inside the 72 px border, so a card can be
    // sliced to a larger size without bending them. Only the middle 32 px stretch.
    return {name, 176, 176, {72, 72, 72, 72}, {0.5f, 0.5f}, purpose, [rim](Canvas& c) {
                const Shape body = RoundRect({88, 83}, {78, 74}, 44);
                // The shadow is cast from the grown shape, because the rim and not the white body
                // is the card's outer edge. It has to come first, since later fills cover earlier
                // ones.
                DropShadow(c, Offset(body, 7), 7, 5, 0.3f);
                // The rim is a full shape 7 px larger than the body, and the white fill after it
                // leaves just that margin visible. Swapping the two fills would paint the whole
                // card in the rim colour.
                c.Fill(Offset(body, 7), Solid(rim));
                c.Fill(body, Linear({0, 9}, kWhite, {0, 161}, Hex(0xF1F8FD)));
            }};
}

// The rim alone with rounded inner corners, laid over a square picture to round it off.
SpriteDef CardFrame(const std::string& name, Rgba rim, const std::string& purpose) {
    return {name, 176, 176, {72, 72, 72, 72}, {0.5f, 0.5f}, purpose, [rim](Canvas& c) {
                // The same body as in CardBack, so a frame's corners and rim width match those of
                // its card. Change both together.
                const Shape body = RoundRect({88, 83}, {78, 74}, 44);
                // The opening lies 12 px inside the body, from x = 22 to 154 and y = 21 to 145. It
                // sits slightly above the sprite's middle, because the body's centre is at y = 83
                // and not 88.
                const Shape window = Offset(body, -12);
                DropShadow(c, Offset(body, 7) - window, 5, 4, 0.25f);
                // Unlike CardBack, the rim and the white band are cut out as rings. A full fill
                // here would cover the picture that has to show through the opening.
                c.Fill(Offset(body, 7) - body, Solid(rim));
                c.Fill(body - window, Solid(kWhite));
                c.Fill(Outline(window, 2), Solid(Hex(0xD5E9F6)));
            }};
}

// Paints from back to front: sky, sun, clouds, far hills, near hill. Positions and radii are
// fractions of w and h, so the scene follows the canvas size; a few small offsets, such as the 4
// px hill edge, are plain pixels and do not scale.
void DrawHillsScene(Canvas& c, float w, float h) {
    // The colours have full alpha, so this first step makes the picture opaque and the fills after
    // it blend onto solid sky.
    c.Flood(LinearStops({0, 0}, {0, h}, {{0.0f, Hex(0x3FA9F0)}, {0.6f, Hex(0x9EDBFA)}, {1.0f, Hex(0xDDF3FF)}}));
    // Sun with a few rays.
    const Vec2 sun{w * 0.82f, h * 0.2f};
    // Ten rays, kPi / 5 or 36 degrees apart, make one full turn. They start at 0.13 w from the
    // sun's centre while the disc ends at 0.1 w, which leaves a gap: at w = 256 they run from 33.3
    // to 43.5 px around a disc of 25.6 px.
    for (int i = 0; i < 10; ++i) {
        const float a = static_cast<float>(i) * kPi / 5;
        c.Fill(Capsule(OnCircle(sun, w * 0.13f, a), OnCircle(sun, w * 0.17f, a), w * 0.012f), Solid(WithAlpha(kSunLight, 0.9f)));
    }
    c.Fill(Circle(sun, w * 0.1f), Radial({sun.x - 6, sun.y - 6}, w * 0.12f, kSunLight, kSun));
    // Two clouds.
    for (auto [x, y, k] : {std::tuple{w * 0.22f, h * 0.24f, w * 0.15f}, std::tuple{w * 0.56f, h * 0.13f, w * 0.08f}}) {
        // k is the cloud's size unit, and each offset and radius is a multiple of it, so both
        // clouds share one outline. Three puffs are joined first and then melted into a flat base;
        // the blend width also scales with k, which keeps the small cloud from losing its shape.
        const Shape cloud = SmoothUnion(Circle({x - k * 0.5f, y + k * 0.1f}, k * 0.38f) | Circle({x + k * 0.1f, y - k * 0.2f}, k * 0.5f) |
                                            Circle({x + k * 0.6f, y + k * 0.12f}, k * 0.34f),
                                        RoundRect({x, y + k * 0.3f}, {k * 0.85f, k * 0.2f}, k * 0.2f), k * 0.12f);
        c.Fill(cloud, Solid(WithAlpha(kWhite, 0.95f)));
    }
    // The circles' centres lie below the picture, so only their tops show as hills. The left one
    // peaks at 1.25 h - 0.62 h = 0.63 h and the right one at 0.64 h.
    const Shape back = Circle({w * 0.2f, h * 1.25f}, h * 0.62f) | Circle({w * 0.85f, h * 1.3f}, h * 0.66f);
    c.Fill(back, Linear({0, h * 0.6f}, Hex(0xA7E67D), {0, h}, Hex(0x7ED158)));
    // The near hill peaks at 1.55 h - 0.8 h = 0.75 h, which is where its gradient begins. It has
    // to stay lower than the far hills' peaks or it would hide them.
    const Shape front = Circle({w * 0.55f, h * 1.55f}, h * 0.8f);
    c.Fill(Offset(front, 4), Solid(Hex(0x4DAF3A)));
    c.Fill(front, Linear({0, h * 0.75f}, Hex(0x86DB5C), {0, h}, Hex(0x5DBE43)));
}

SpriteDef PreviewPlaceholder() {
    return {"PreviewPlaceholder", 256, 256, {}, {0.5f, 0.5f},
            "Square picture an episode card shows until its preview has loaded (opaque; the card's default texture)", [](Canvas& c) {
                // The scene is opaque from edge to edge, with square corners. Rounding is left to
                // the CardFrame sprite laid over it.
                DrawHillsScene(c, 256, 256);
                const Shape disc = Circle({128, 132}, 46);
                c.Fill(Translate(disc, {0, 4}), Solid(kInk), 0.2f, 4);
                c.Fill(disc, Solid(WithAlpha(kWhite, 0.85f)));
                c.Fill(MakeGlyph(Glyph::Play, {131, 132}, 50), Solid(kSkyDeep));
            }};
}

SpriteDef PreviewPlayIcon() {
    return {"PreviewPlayIcon", 140, 140, {}, {0.5f, 0.5f}, "Play mark laid over an episode's picture", [](Canvas& c) {
                const Shape disc = Circle({70, 68}, 56);
                c.Fill(Translate(Offset(disc, 5), {0, 4}), Solid(kInk), 0.28f, 4);
                // This white disc also lies under the blue one, which has an alpha of 0.75, so
                // white shines through the blue as well as forming the 5 px ring. Cutting it down
                // to a ring would change the colour of the middle.
                c.Fill(Offset(disc, 5), Solid(WithAlpha(kWhite, 0.95f)));
                c.Fill(disc, Solid(WithAlpha(kSky, 0.75f)));
                // The highlight is the overlap of the disc with a smaller copy moved up 30 px.
                // Intersecting keeps it inside the disc; the copy alone would spill over the top
                // edge, since it reaches up to y = 38 - 51 = -13.
                c.Fill(disc & Translate(Offset(disc, -5), {0, -30}), Solid(WithAlpha(kWhite, 0.3f)));
                GlyphWithShadow(c, MakeGlyph(Glyph::Play, {74, 68}, 60), kWhite, 3);
            }};
}

// "NEW" in capsule strokes on a coral pill.
SpriteDef BadgeNew(bool letters) {
    // Both variants share size, pill and sparkle and differ only in the name, the purpose and the
    // letters, so one can replace the other without moving anything. The names have to differ
    // because sprites are looked up by them.
    return {letters ? "BadgeNew" : "BadgeNewBlank", 150, 96, {}, {0.5f, 0.5f},
            letters ? "\"New\" badge on a card (the letters NEW drawn in)" : "The new badge without letters, for a localized label",
            [letters](Canvas& c) {
                const Shape pill = RoundRect({75, 46}, {64, 31}, 31);
                GlossOptions o;
                o.outline = 5;
                o.lip = 5;
                o.sparkle = false;
                // The white border reaches 9 px past the pill and must be painted before it. It
                // spans x = 2 to 148 on a canvas of 150, so there is almost no room to widen it.
                c.Fill(Offset(pill, 9), Solid(kWhite));
                GlossyBody(c, pill, tones::kCoral, o);
                if (letters) {
                    // r is half the stroke width. The tops of E and W are 87 - 77 = 10 px apart
                    // and two strokes take 9.2 of that, leaving 0.8 px; from r = 5 on, the letters
                    // would touch.
                    const float r = 4.6f, top = 31, bottom = 59;
                    const Shape n = Capsule({31, bottom}, {31, top}, r) | Capsule({31, top}, {50, bottom}, r) | Capsule({50, bottom}, {50, top}, r);
                    const Shape e = Capsule({61, top}, {61, bottom}, r) | Capsule({61, top}, {77, top}, r) | Capsule({61, 45}, {75, 45}, r) |
                                    Capsule({61, bottom}, {77, bottom}, r);
                    const Shape w = Capsule({87, top}, {94, bottom}, r) | Capsule({94, bottom}, {101, 39}, r) | Capsule({101, 39}, {108, bottom}, r) |
                                    Capsule({108, bottom}, {115, top}, r);
                    // The strokes are joined into one shape before filling. The shadow below is
                    // half transparent, so filling the strokes one by one would darken it wherever
                    // they cross.
                    const Shape word = n | e | w;
                    c.Fill(Translate(word, {0, 2.5f}), Solid(tones::kCoral.outline), 0.6f, 1);
                    c.Fill(word, Solid(kWhite));
                }
                // Painted last so that it lies over the pill's corner. With both offsets its tip
                // reaches x = 132 + 12 + 1.5 + 3 = 148.5 of 150, so a larger star would be cut
                // off.
                const Shape sparkle = Offset(Star({132, 19}, 12, 4.2f, 4), 1.5f);
                c.Fill(Offset(sparkle, 3), Solid(tones::kYellow.outline));
                c.Fill(sparkle, Solid(kSun));
            }};
}

SpriteDef NumberBadge() {
    return {"NumberBadge", 88, 88, {}, {0.5f, 0.5f}, "Round yellow badge for an episode's number (the number is a label)", [](Canvas& c) {
                GlossOptions o;
                o.outline = 4;
                o.lip = 4;
                const Shape body = Circle({44, 42}, 32);
                // The white ring has a radius of 32 + 8 = 40 and spans x = 4 to 84 and y = 2 to
                // 82, so it just fits on the 88 px canvas.
                c.Fill(Offset(body, 8), Solid(kWhite));
                GlossyBody(c, body, tones::kYellow, o);
            }};
}

SpriteDef DurationPill() {
    // The corner radius of 21 equals half the pill's height, which gives round ends. They finish
    // at x = 4 + 21 = 25, just inside the 26 px border, so only the straight part stretches when a
    // longer duration needs room.
    return {"DurationPill", 100, 52, {26, 24, 26, 24}, {0.5f, 0.5f}, "Sliced dark pill behind an episode's duration label", [](Canvas& c) {
                const Shape pill = RoundRect({50, 26}, {46, 21}, 21);
                c.Fill(pill, Solid(WithAlpha(kInk, 0.6f)));
                c.Fill(Outline(Offset(pill, -1), 2), Solid(WithAlpha(kWhite, 0.35f)));
            }};
}

SpriteDef SearchField() {
    return {"SearchField", 140, 96, {48, 44, 48, 44}, {0.5f, 0.5f}, "Sliced search text field (white capsule)", [](Canvas& c) {
                // The round ends finish at x = 8 + 38 = 46, within the 48 px border. A larger
                // radius or a narrower border would let slicing stretch the curves.
                const Shape body = RoundRect({70, 46}, {62, 38}, 38);
                DropShadow(c, Offset(body, 5), 4, 3, 0.28f);
                c.Fill(Offset(body, 5), Solid(kSkyDeep));
                c.Fill(body, Solid(kWhite));
                // Taking away a copy moved down 5 px leaves a thin crescent along the top edge.
                // Darkening it makes the field look sunk in, where the menu's buttons look raised.
                c.Fill(body - Translate(body, {0, 5}), Solid(kInk), 0.12f);
            }};
}

SpriteDef SearchResultRow() {
    return {"SearchResultRow", 120, 80, {36, 34, 36, 38}, {0.5f, 0.5f}, "Sliced row of a search result (number and title labels)", [](Canvas& c) {
                GlossOptions o;
                o.outline = 3;
                o.lip = 5;
                o.shadow = 3;
                o.sparkle = false;
                GlossyBody(c, RoundRect({60, 36}, {54, 30}, 22), tones::kSnow, o);
            }};
}

SpriteDef MenuPanel() {
    return {"MenuPanel", 160, 160, {64, 64, 64, 64}, {0.5f, 0.5f}, "Sliced see-through white panel behind a menu window's content",
            [](Canvas& c) {
                const Shape body = RoundRect({80, 78}, {72, 70}, 48);
                DropShadow(c, body, 5, 5, 0.18f);
                c.Fill(Offset(body, 4), Solid(WithAlpha(kWhite, 0.9f)));
                c.Fill(body, Solid(WithAlpha(Hex(0xF3FAFF), 0.72f)));
            }};
}

SpriteDef PageDot(const std::string& name, bool selected, const std::string& purpose) {
    return {name, 40, 40, {}, {0.5f, 0.5f}, purpose, [selected](Canvas& c) {
                // The selected dot is larger, but both share a centre and a canvas of 40 px, so
                // switching between them does not shift the row of dots.
                const Shape dot = Circle({20, 19}, selected ? 13.0f : 10.0f);
                DropShadow(c, Offset(dot, 3), 2, 2, 0.25f);
                c.Fill(Offset(dot, 3), Solid(selected ? tones::kYellow.outline : kWhite));
                // The gradient runs from y = 6 to 32, which is 19 - 13 to 19 + 13, the exact
                // height of the selected dot. Change these numbers along with its radius.
                c.Fill(dot, selected ? Linear({0, 6}, tones::kYellow.light, {0, 32}, tones::kYellow.base) : Solid(WithAlpha(kSkyLight, 1)));
            }};
}

SpriteDef BadgePaid() {
    return {"BadgePaid", 112, 112, {}, {0.5f, 0.5f}, "Games card badge: a paid game (a gold coin)", [](Canvas& c) {
                const Shape coin = Circle({56, 53}, 42);
                DropShadow(c, Offset(coin, 5), 5, 4, 0.3f);
                c.Fill(Offset(coin, 5), Solid(tones::kYellow.outline));
                c.Fill(coin, Solid(tones::kYellow.lip));
                // Moving the copy up 6 px leaves a crescent of the darker lip colour at the
                // bottom, which gives the coin its thickness. The face then spans y = 11 to 89, so
                // its middle is at 50; that is why the ring and the star are centred there and not
                // at the coin's 53.
                const Shape face = coin & Translate(coin, {0, -6});
                c.Fill(face, Radial({44, 38}, 60, tones::kYellow.light, tones::kYellow.base));
                c.Fill(Outline(Circle({56, 50}, 30), 4), Solid(WithAlpha(tones::kYellow.lip, 0.7f)));
                const Shape star = MakeGlyph(Glyph::Star, {56, 50}, 40);
                c.Fill(Translate(star, {0, 2}), Solid(tones::kYellow.outline), 0.6f, 1);
                c.Fill(star, Solid(kWhite));
            }};
}

// Fixes the button's body to the snow tones, so that the like and unlike buttons differ by their
// glyph and its light colour alone.
SpriteDef ColourGlyphButton(const std::string& name, int size, Glyph glyph, Rgba light, Rgba dark, Rgba rim, const std::string& purpose) {
    return RoundColourGlyphButton(name, size, tones::kSnow, glyph, light, dark, rim, purpose);
}

}  // namespace

AtlasDef MenuAtlas() {
    AtlasDef atlas{"Menu", "The main menu: season tabs, list buttons, episode cards and their buttons, badges, search, the menu window "
                           "buttons, the games window and the publisher and delete-all buttons.",
                   {}};
    // A sprite's name is its key: ScenePreview finds it as "Menu/" plus the name, and a renamed
    // sprite vanishes from the previews without an error. Names must also be unique within the
    // atlas, because a later duplicate replaces the earlier one there.
    auto& s = atlas.sprites;
    s.push_back(Tab("TabIdle", tones::kSnow, "Sliced season / games tab, not selected (name label on it)"));
    s.push_back(Tab("TabSelected", tones::kYellow, "Sliced season / games tab, selected"));
    // The On and Off sprites of a button have the same size, so changing state swaps the picture
    // without changing the layout. The liked pair also changes its glyph, from a full heart to an
    // outline.
    s.push_back(RoundGlyphButton("ListDownloadedOn", 120, tones::kBlue, Glyph::Downloaded, "Downloaded-list button: enabled icon"));
    s.push_back(RoundGlyphButton("ListDownloadedOff", 120, tones::kGrey, Glyph::Downloaded, "Downloaded-list button: disabled icon"));
    s.push_back(RoundGlyphButton("ListLikedOn", 120, tones::kCoral, Glyph::Heart, "Liked-list button: enabled icon (the liked list is shown)"));
    s.push_back(RoundGlyphButton("ListLikedOff", 120, tones::kGrey, Glyph::HeartOutline, "Liked-list button: disabled icon"));
    s.push_back(RoundGlyphButton("ListNewest", 120, tones::kYellow, Glyph::New, "Newest-list mark (a sparkle)"));

    s.push_back(CardBack("CardBack", kSky, "Sliced episode card body (white, sky rim)"));
    // CardBack and CardFrame come in pairs with the same rim colour: sky for episodes, gold for
    // promotions and purple for games. A new kind of card needs both.
    s.push_back(CardFrame("CardFrame", kSky, "Sliced rim laid over the card's square picture, rounding its corners"));
    s.push_back(CardBack("CardBackPromo", kSunDeep, "Sliced card body of a cross-promotion entry (golden rim)"));
    s.push_back(CardFrame("CardFramePromo", kSunDeep, "Sliced rim over a cross-promotion card's picture"));
    s.push_back(CardBack("GameCardBack", kPurple, "Sliced card body of the games window (purple rim)"));
    s.push_back(CardFrame("GameCardFrame", kPurple, "Sliced rim over a game card's picture"));
    s.push_back(PreviewPlaceholder());
    s.push_back(PreviewPlayIcon());

    s.push_back(RoundGlyphButton("CardPlay", 128, tones::kYellow, Glyph::Play, "Card: watch button", 0.46f));
    s.push_back(RoundGlyphButton("CardDownload", 112, tones::kBlue, Glyph::Download, "Card: download button (fixed colour)"));
    s.push_back(RoundGlyphButton("CardAbort", 112, tones::kCoral, Glyph::Stop, "Card: abort-download button", 0.42f));
    s.push_back(RoundGlyphButton("CardDelete", 112, tones::kCoral, Glyph::Delete, "Card: delete-file button"));
    s.push_back(ColourGlyphButton("CardLike", 112, Glyph::HeartOutline, kPink, kCoralDeep, kWhite, "Card: like button (not liked yet)"));
    s.push_back(ColourGlyphButton("CardUnlike", 112, Glyph::Heart, Hex(0xFF9DAE), kCoralDeep, kWhite, "Card: unlike button (liked; a full heart)"));
    s.push_back(RoundGlyphButton("CardStore", 112, tones::kGreen, Glyph::Store, "Cross-promotion card: store button"));
    s.push_back(BadgeNew(true));
    s.push_back(BadgeNew(false));
    s.push_back(NumberBadge());
    s.push_back(DurationPill());

    s.push_back(SearchField());
    s.push_back(SearchResultRow());
    s.push_back(RoundGlyphButton("SearchButton", 120, tones::kYellow, Glyph::Search, "Opens the search field"));
    s.push_back(RoundGlyphButton("SearchActive", 120, tones::kGreen, Glyph::Search, "Search in progress mark"));
    s.push_back(RoundGlyphButton("SearchClose", 96, tones::kCoral, Glyph::Close, "Closes the search field", 0.44f));
    s.push_back(RoundGlyphButton("KeyboardButton", 120, tones::kBlue, Glyph::Keyboard, "Shows the on-screen keyboard"));

    s.push_back(RoundGlyphButton("WindowVideo", 136, tones::kBlue, Glyph::Video, "Menu window button: videos"));
    s.push_back(RoundGlyphButton("WindowGames", 136, tones::kGreen, Glyph::Games, "Menu window button: games"));
    s.push_back(RoundGlyphButton("WindowSettings", 136, tones::kPurple, Glyph::Settings, "Menu window button: settings"));
    s.push_back(MenuPanel());
    s.push_back(PageDot("PageDotIdle", false, "Page button, not selected"));
    s.push_back(PageDot("PageDotSelected", true, "Page button, selected"));

    s.push_back(RoundGlyphButton("BadgeFree", 112, tones::kGreen, Glyph::Gift, "Games card badge: a free game"));
    s.push_back(BadgePaid());
    s.push_back(RoundGlyphButton("ButtonOpenGame", 112, tones::kGreen, Glyph::Store, "Games card: open the store page"));
    s.push_back(RoundGlyphButton("ButtonMoreApps", 128, tones::kCoral, Glyph::MoreApps, "Other apps of the publisher"));
    s.push_back(RoundGlyphButton("ButtonPublisher", 128, tones::kBlue, Glyph::Store, "The publisher's store page"));
    s.push_back(RoundGlyphButton("ButtonDeleteAll", 128, tones::kCoral, Glyph::DeleteAll, "Delete all downloads (downloaded list)"));
    return atlas;
}

}  // namespace art
