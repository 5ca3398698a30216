/*
 * Turns a UTF-8 string with colour and sprite tags into measured, placed lines, and such lines
 * into an ARGB picture. LayOutText decodes and tokenises the string, wraps each paragraph, cuts
 * what does not fit and aligns the rest; RasteriseText later draws the finished pieces. While a
 * layout is being made, its lines are lists of pointers to shared items, kept in left-to-right
 * display order and turned round where reading order matters. Measuring and drawing must set the
 * same direction and script on the font, or the pictures would not match the widths. Positions are
 * pixels, with y growing downwards.
 */
#include "platform/TextLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <deque>

#include "platform/SpriteAtlas.h"
#include "platform/SpriteCollections.h"
#include "platform/Texture.h"

namespace platform {

// Values that name no side, such as Top, Bottom and Baseline, fall through to Center.
HorizontalAlignment HorizontalOf(TextAlignment a) {
    switch (a) {
        case TextAlignment::TopLeft:
        case TextAlignment::Left:
        case TextAlignment::BottomLeft:
        case TextAlignment::BaselineLeft: return HorizontalAlignment::Left;
        case TextAlignment::TopRight:
        case TextAlignment::Right:
        case TextAlignment::BottomRight:
        case TextAlignment::BaselineRight: return HorizontalAlignment::Right;
        case TextAlignment::TopJustified:
        case TextAlignment::Justified:
        case TextAlignment::BottomJustified:
        case TextAlignment::BaselineJustified: return HorizontalAlignment::Justified;
        default: return HorizontalAlignment::Center;
    }
}

// Left, Right and Justified say nothing about height and end up in the middle through the default.
VerticalAlignment VerticalOf(TextAlignment a) {
    switch (a) {
        case TextAlignment::TopLeft:
        case TextAlignment::Top:
        case TextAlignment::TopRight:
        case TextAlignment::TopJustified: return VerticalAlignment::Top;
        case TextAlignment::BottomLeft:
        case TextAlignment::Bottom:
        case TextAlignment::BottomRight:
        case TextAlignment::BottomJustified: return VerticalAlignment::Bottom;
        case TextAlignment::BaselineLeft:
        case TextAlignment::Baseline:
        case TextAlignment::BaselineRight:
        case TextAlignment::BaselineJustified: return VerticalAlignment::Baseline;
        default: return VerticalAlignment::Middle;
    }
}

// A bad byte becomes U+FFFD and decoding moves on by that one byte, so a broken sequence cannot
// swallow the valid character after it. As an example of a good one, C3 A9 gives (3 << 6) | 0x29,
// which is E9.
std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The lead byte promises more bytes than are left. This test also keeps the loop below
        // inside the string.
        if (i + static_cast<std::size_t>(extra) >= s.size()) {  // cut short
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past the last plane are not characters.
        static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        // kMin is indexed by the number of continuation bytes. C0 AF decodes to 2F, below the 0x80
        // that a two-byte form must reach, so it is refused and its two bytes give two U+FFFD.
        if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Appends exactly one code point per call, which lets callers match characters to code points by
// position. Values UTF-8 cannot hold are replaced first, so the output stays well formed. E9
// becomes C3 A9.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Cuts at the start of the first code point past the limit, so a character is not split. With a
// limit of 2, the bytes 61 C3 B1 62 are cut at index 3. The result says whether something was
// removed; a text of exactly the limit gives false.
bool KeepFirstCodePoints(std::string& text, std::size_t maxCodePoints) {
    std::size_t starts = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Every byte but a continuation byte starts a code point.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (starts++ == maxCodePoints) {
            text.resize(i);
            return true;
        }
    }
    return false;
}

namespace {

// ---- Tags -------------------------------------------------------------------------------------------

enum class Kind { Glyph, Sprite, Newline, ColorOpen, ColorClose };

// One unit of the string. cp matters for glyphs alone, atlas and sprite for sprites. charIndex
// stays -1 for line breaks, and color is empty where the label's own colour applies.
struct Item {
    Kind kind = Kind::Glyph;
    char32_t cp = 0;
    int charIndex = -1;
    std::optional<Color> color;
    bool reversedForm = false;
    std::string atlas, sprite;
};

std::string ToUtf8(std::u32string_view s) {
    std::string out;
    for (char32_t c : s) AppendUtf8(out, c);
    return out;
}

std::string Trim(std::string s) {
    // Taking unsigned char matters: std::isspace is undefined for negative values, which UTF-8
    // bytes are where char is signed.
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    // base() of the reverse iterator points just past the last character kept. A string of blanks
    // is already empty here, and the erase then does nothing.
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

std::string Unquote(std::string v) {
    v = Trim(std::move(v));
    // Quotes go only as a matching pair; a lone quote, or one kind closed by the other, stays part
    // of the value.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    return v;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Color> ParseColorValue(std::string v) {
    v = Unquote(std::move(v));
    if (v.empty()) return std::nullopt;
    if (v.front() == '#') {
        std::string hex = v.substr(1);
        // Checked before the digits are combined, because HexDigit returns -1 for anything else
        // and the byte arithmetic below would take it in.
        for (char c : hex)
            if (HexDigit(c) < 0) return std::nullopt;
        // Short forms double each digit: #f80 becomes ff8800, and a fourth digit gives the alpha.
        // Without alpha digits the colour is opaque.
        if (hex.size() == 3 || hex.size() == 4) {
            std::string wide;
            for (char c : hex) wide += {c, c};
            hex = wide;
        }
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])); };
        return Color::FromRgba32(byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : 255);
    }
    std::string lower;
    for (char c : v) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    struct Named {
        const char* name;
        Color color;
    };
    static const Named kNames[] = {{"black", Color::Black()},
                                   {"white", Color::White()},
                                   {"red", Color::Red()},
                                   {"green", Color::Green()},
                                   {"blue", Color::Blue()},
                                   {"yellow", Color::Yellow()},
                                   {"orange", Color::FromRgba32(255, 128, 0)},
                                   {"purple", Color::FromRgba32(160, 32, 240)}};
    for (const auto& n : kNames)
        if (lower == n.name) return n.color;
    return std::nullopt;
}

struct Tag {
    Kind kind;
    std::optional<Color> color;
    std::string atlas, sprite;
};

// Reads what stands between the angle brackets. No result means it is no tag known here, and
// Tokenise then shows the characters as ordinary text, brackets included.
std::optional<Tag> ParseTag(std::u32string_view content) {
    const std::string s = Trim(ToUtf8(content));
    if (s == "/color") return Tag{Kind::ColorClose, std::nullopt, {}, {}};
    if (s.rfind("color=", 0) == 0) {
        // A colour that cannot be read makes the whole tag literal text, so a typing mistake shows
        // on screen.
        if (auto c = ParseColorValue(s.substr(6))) return Tag{Kind::ColorOpen, c, {}, {}};
        return std::nullopt;
    }
    if (s.rfind("sprite", 0) != 0) return std::nullopt;
    std::string rest = s.substr(6);
    Tag tag{Kind::Sprite, std::nullopt, {}, {}};
    std::size_t i = 0;
    // Reads one value and moves the position past it. A quoted value may hold spaces and, when its
    // closing quote is missing, runs to the end; an unquoted one stops at the next space.
    auto readValue = [&](std::size_t& at) {
        std::string value;
        if (at < rest.size() && (rest[at] == '"' || rest[at] == '\'')) {
            const char quote = rest[at++];
            while (at < rest.size() && rest[at] != quote) value += rest[at++];
            if (at < rest.size()) ++at;
        } else {
            while (at < rest.size() && !std::isspace(static_cast<unsigned char>(rest[at]))) value += rest[at++];
        }
        return value;
    };
    if (i < rest.size() && rest[i] == '=') {
        ++i;
        tag.atlas = readValue(i);
    } else if (i < rest.size() && !std::isspace(static_cast<unsigned char>(rest[i]))) {
        return std::nullopt;  // "spritex": not this tag
    }
    // Each round takes at least one character of a key or stops at an empty key, so stray input
    // such as a lone "=" ends the loop. Attributes other than name are read and dropped.
    while (i < rest.size()) {
        while (i < rest.size() && std::isspace(static_cast<unsigned char>(rest[i]))) ++i;
        std::string key;
        while (i < rest.size() && rest[i] != '=' && !std::isspace(static_cast<unsigned char>(rest[i]))) key += rest[i++];
        if (key.empty()) break;
        std::string value;
        if (i < rest.size() && rest[i] == '=') {
            ++i;
            value = readValue(i);
        }
        if (key == "name") tag.sprite = value;
    }
    // The atlas may be missing, as the layout input has a default for it, but a sprite needs a
    // name.
    if (tag.sprite.empty()) return std::nullopt;
    return tag;
}

// Newline, tab and carriage return are let through because Tokenise gives them a meaning of their
// own.
bool IsSkippedControl(char32_t c) {
    if (c < 0x20 && c != '\n' && c != '\t' && c != '\r') return true;
    if (c >= 0x7F && c <= 0x9F) return true;
    // Bidirectional marks and embeddings: the text is already in display order, and fonts draw them as boxes.
    return c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

void PushTag(std::vector<Item>& items, const Tag& tag, bool reversed) {
    Item it;
    it.kind = tag.kind;
    it.color = tag.color;
    it.reversedForm = reversed;
    it.atlas = tag.atlas;
    it.sprite = tag.sprite;
    items.push_back(std::move(it));
}

// Tags are short; looking no further for their end keeps a text of many "<" linear.
constexpr std::size_t kMaxTagLength = 256;

// The string as glyph, sprite and newline items in string order, colours resolved and characters numbered.
std::vector<Item> Tokenise(std::u32string_view text, bool rightToLeft, bool& hasColors) {
    // Colour tags stay in this first list so that the colour passes can see them; the copy made at
    // the end leaves them out. An item is made for at most one character or tag, so the reserved
    // space is enough.
    std::vector<Item> raw;
    raw.reserve(text.size());
    // The search sees a window of limited length, so its result is relative to that window and is
    // shifted back. The start may equal the text's size, after a final "<", where substr gives an
    // empty view and does not throw.
    auto findWithin = [&text](char32_t wanted, std::size_t from) {
        const auto found = text.substr(from, kMaxTagLength).find(wanted);
        return found == std::u32string_view::npos ? found : from + found;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == '<') {
            // If no closing bracket is near or the content is no tag, control falls through and
            // the "<" becomes a glyph, so "a < b" shows as written.
            if (auto close = findWithin(U'>', i + 1); close != std::u32string_view::npos) {
                if (auto tag = ParseTag(text.substr(i + 1, close - i - 1))) {
                    PushTag(raw, *tag, false);
                    i = close;
                    continue;
                }
            }
        } else if (c == '>' && rightToLeft) {
            // In right-to-left text a tag can itself stand reversed: ">der=roloc<" is turned round
            // to "color=red" before it is parsed. Left-to-right text keeps such characters as they
            // are.
            if (auto open = findWithin(U'<', i + 1); open != std::u32string_view::npos) {
                std::u32string content(text.substr(i + 1, open - i - 1));
                std::reverse(content.begin(), content.end());
                if (auto tag = ParseTag(content)) {
                    PushTag(raw, *tag, true);
                    i = open;
                    continue;
                }
            }
        }
        if (c == '\r') {
            // The pair CR LF counts as one line break, made when the LF is reached; a CR by itself
            // breaks the line too.
            if (i + 1 < text.size() && text[i + 1] == '\n') continue;
            raw.push_back(Item{Kind::Newline});
            continue;
        }
        if (c == '\n') {
            raw.push_back(Item{Kind::Newline});
            continue;
        }
        if (IsSkippedControl(c)) continue;
        Item glyph;
        glyph.cp = c == '\t' ? U' ' : c;
        raw.push_back(std::move(glyph));
    }

    // Tags in the usual form colour what follows them in the string; reversed tags colour what follows them
    // once the string is read backwards.
    auto resolve = [&](bool reversedForm, auto begin, auto end, std::vector<std::optional<Color>>& out) {
        // Open tags nest. In "<color=red>a<color=blue>b</color>c</color>d" a is red, b blue, c red
        // again and d has no colour. A closing tag without an opening one is ignored, and an
        // unclosed colour lasts to the end of the text, across line breaks.
        std::vector<Color> stack;
        for (auto it = begin; it != end; ++it) {
            Item& item = *it;
            // The backward pass runs on reverse iterators, so the place in the string is worked
            // out from the item's address.
            const std::size_t index = static_cast<std::size_t>(&item - raw.data());
            if (item.kind == Kind::ColorOpen && item.reversedForm == reversedForm) {
                stack.push_back(*item.color);
            } else if (item.kind == Kind::ColorClose && item.reversedForm == reversedForm) {
                if (!stack.empty()) stack.pop_back();
            } else if (!stack.empty()) {
                out[index] = stack.back();
            }
        }
    };
    std::vector<std::optional<Color>> forward(raw.size()), backward(raw.size());
    resolve(false, raw.begin(), raw.end(), forward);
    if (rightToLeft) resolve(true, raw.rbegin(), raw.rend(), backward);

    std::vector<Item> items;
    items.reserve(raw.size());
    int charIndex = 0;
    hasColors = false;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        Item& item = raw[i];
        if (item.kind == Kind::ColorOpen || item.kind == Kind::ColorClose) continue;
        if (item.kind != Kind::Newline) {
            // Numbers follow the string, not the display, and are what the visible-character limit
            // is compared with. They are given before LayOutText turns the items round, so
            // right-to-left text keeps them too.
            item.charIndex = charIndex++;
            // Where tags of both forms cover a character, the usual form wins.
            item.color = forward[i] ? forward[i] : backward[i];
            if (item.color) hasColors = true;
        }
        items.push_back(std::move(item));
    }
    return items;
}

// ---- Direction and script of characters ---------------------------------------------------------------

enum class Flow { Neutral, LeftToRight, RightToLeftUnshaped, Presentation };

// Decides how a character steers the pieces of a line. Neutral ones, such as spaces, punctuation
// and Arabic digits, take the direction of their neighbours. U+0628 still needs shaping from right
// to left, while U+FE91 is a presentation form whose joined shape is already chosen.
Flow FlowOf(char32_t c) {
    if (c < 0x80) return std::isalpha(static_cast<int>(c)) ? Flow::LeftToRight : Flow::Neutral;
    if (c >= 0x0600 && c <= 0x06FF) {
        const bool neutral = (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9) || c == 0x060C || c == 0x061B || c == 0x061F ||
                             (c >= 0x066A && c <= 0x066D) || c == 0x06D4;
        return neutral ? Flow::Neutral : Flow::RightToLeftUnshaped;
    }
    if ((c >= 0x0590 && c <= 0x05FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF)) return Flow::RightToLeftUnshaped;
    if ((c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFE)) return Flow::Presentation;
    if (c < 0xC0 || c == 0xD7 || c == 0xF7) return Flow::Neutral;
    if (c >= 0x02B0 && c <= 0x036F) return Flow::Neutral;
    if ((c >= 0x2000 && c <= 0x2BFF) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFE00 && c <= 0xFE6F) || (c >= 0xFF00 && c <= 0xFF20))
        return Flow::Neutral;
    return Flow::LeftToRight;
}

// Returns four-letter ISO 15924 script codes, which the shaper uses to pick its rules. Zyyy stands
// for common characters and serves here for scripts without a case of their own.
std::string ScriptOf(char32_t c) {
    if (c < 0x0370 || (c >= 0x1E00 && c <= 0x1EFF)) return "Latn";
    if (c < 0x0400) return "Grek";
    if (c < 0x0530) return "Cyrl";
    if (c >= 0x0590 && c <= 0x05FF) return "Hebr";
    if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF)) return "Arab";
    return "Zyyy";
}

// Tabs need no case, since Tokenise has turned them into spaces. U+00A0 is left out, so it holds
// its neighbours together as one word; U+200B lets a line break without showing a gap.
bool IsBreakingSpace(char32_t c) { return c == U' ' || c == 0x3000 || c == 0x200B || (c >= 0x2000 && c <= 0x200A); }

// The settings stay on the font object, which other pieces use too, so this has to run before each
// measurement and each drawing.
void Configure(TTF_Font* font, bool rightToLeft, const std::string& script) {
#if SDL_TTF_VERSION_ATLEAST(2, 20, 0)
    // Shaping (joining, marks, kerning) comes from HarfBuzz inside the font library.
    TTF_SetFontDirection(font, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, script.empty() ? "Zyyy" : script.c_str());
#else
    (void)font;
    (void)rightToLeft;
    (void)script;
#endif
}

// Empty text, a font that cannot be had and a failed measurement count as width 0. The text then
// takes no room, but layout goes on.
float TextWidth(Fonts& fonts, Fonts::FaceId face, int px, const std::string& utf8, bool rightToLeft, const std::string& script) {
    if (utf8.empty()) return 0;
    TTF_Font* font = fonts.Get(face, px);
    if (!font) return 0;
    Configure(font, rightToLeft, script);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

struct FontMetrics {
    float ascent = 0, descent = 0, lineSkip = 0;
};

// The line box of a face: what the font declares, but no more than its letters reach (and a little room).
// Fonts that keep space for stacked marks declare twice the height of their letters; their lines would
// otherwise stand twice as far apart as those of other fonts. Glyphs that reach further still show: the
// picture is as large as their ink.
FontMetrics MetricsOf(Fonts& fonts, Fonts::FaceId face, int px) {
    FontMetrics m;
    if (TTF_Font* font = fonts.Get(face, px)) {
        m.ascent = static_cast<float>(TTF_FontAscent(font));
        // SDL_ttf gives the descent as a negative number below the baseline; from here on it is a
        // positive distance.
        m.descent = static_cast<float>(-TTF_FontDescent(font));
        m.lineSkip = static_cast<float>(TTF_FontLineSkip(font));
        if (auto ink = fonts.Ink(face, px)) {
            // Five percent of the size, rounded up: 36 pixels give 1.8 and so 2 pixels of room.
            const float room = std::ceil(static_cast<float>(px) * 0.05f);
            const float ascent = std::min(m.ascent, static_cast<float>(ink->above) + room);
            const float descent = std::min(m.descent, static_cast<float>(ink->below) + room);
            // What is trimmed from ascent and descent leaves the line skip as well, so the gap
            // between lines is kept. Ascent 60, descent 20 and skip 84 trimmed to 34 and 12 give a
            // skip of 50, and the gap is 4 before and after.
            m.lineSkip -= (m.ascent - ascent) + (m.descent - descent);
            m.ascent = ascent;
            m.descent = descent;
        }
    } else {
        // Without a font, lines still get plausible heights: 40 pixels give 32 above the baseline,
        // 8 below and a skip of 48.
        m.ascent = static_cast<float>(px) * 0.8f;
        m.descent = static_cast<float>(px) * 0.2f;
        m.lineSkip = static_cast<float>(px) * 1.2f;
    }
    return m;
}

// ---- Lines ---------------------------------------------------------------------------------------------

class LineBuilder {
public:
    // Keeps references to the input and the fonts, so both must outlive the builder.
    LineBuilder(const TextLayoutInput& in, Fonts& fonts) : in_(in), fonts_(fonts), primary_(MetricsOf(fonts, in.face, in.pixelSize)) {}

    [[nodiscard]] const FontMetrics& Primary() const { return primary_; }

    // Pieces of a line given in display order (left to right), measured and placed from x = 0.
    std::vector<LaidOutPiece> Pieces(const std::vector<const Item*>& display, bool splitSpaces) {
        // Gathers neighbouring items into one open piece until face, colour or direction changes
        // or a sprite comes. Pieces are kept long because the font joins and kerns letters only
        // within a piece. "Score 10" is normally one piece; with splitSpaces it becomes "Score", "
        // " and "10", so that the space can be widened.
        std::vector<LaidOutPiece> pieces;
        struct Open {
            std::vector<const Item*> items;
            Fonts::FaceId face = -1;
            Flow flow = Flow::Neutral;
            std::string script;
            std::optional<Color> color;
            bool space = false;
        } open;
        auto close = [&] {
            if (open.items.empty()) return;
            LaidOutPiece p;
            p.face = open.face;
            p.color = open.color;
            p.script = open.script.empty() ? "Zyyy" : open.script;
            // Presentation forms are handed over in display order and drawn left to right, because
            // shaping them again would turn them round a second time.
            p.shapeRightToLeft = open.flow == Flow::RightToLeftUnshaped;
            std::vector<const Item*> order = open.items;
            // Unshaped letters go to the shaper in reading order: the display order read backwards for
            // prepared right-to-left text, the string's own order otherwise.
            if (p.shapeRightToLeft && in_.rightToLeft) std::reverse(order.begin(), order.end());
            for (const Item* it : order) {
                AppendUtf8(p.utf8, it->cp);
                // Stays parallel to the code points of utf8, one index for each; VisibleSpan
                // relies on this to cut a partly shown piece.
                p.charIndex.push_back(it->charIndex);
            }
            p.width = TextWidth(fonts_, p.face, in_.pixelSize, p.utf8, p.shapeRightToLeft, p.script);
            pieces.push_back(std::move(p));
            open = Open{};
        };
        for (const Item* it : display) {
            if (it->kind == Kind::Sprite) {
                close();
                LaidOutPiece p;
                p.isSprite = true;
                p.atlas = it->atlas.empty() ? std::string(in_.spriteAtlas) : it->atlas;
                p.sprite = it->sprite;
                p.spriteCharIndex = it->charIndex;
                p.spriteHeight = primary_.ascent;
                p.color = it->color;
                if (in_.sprites) {
                    // The width keeps the frame's proportions: a 64 by 32 frame on a line with an
                    // ascent of 30 is 60 wide. A sprite or atlas that is not found leaves the
                    // width at 0, which RasteriseText skips.
                    if (auto atlas = in_.sprites->Find(p.atlas))
                        if (const SpriteFrame* f = atlas->Find(p.sprite))
                            p.width = p.spriteHeight * static_cast<float>(f->width) / static_cast<float>(f->height);
                }
                pieces.push_back(std::move(p));
                continue;
            }
            const Flow flow = FlowOf(it->cp);
            const Fonts::FaceId face = FaceFor(it->cp, flow, open.items.empty() ? -1 : open.face);
            const bool space = IsBreakingSpace(it->cp);
            const bool strong = flow != Flow::Neutral;
            // Direction splits a piece only between two strong characters that differ. In Latin
            // text followed by a space and Arabic letters, the space stays with the Latin piece
            // and the split falls before the first Arabic letter. When spaces are split, two in a
            // row make two pieces.
            const bool split = !open.items.empty() &&
                               (face != open.face || it->color != open.color || (strong && open.flow != Flow::Neutral && flow != open.flow) ||
                                (splitSpaces && (space || open.space)));
            if (split) close();
            if (open.items.empty()) {
                open.face = face;
                open.color = it->color;
                open.space = space;
            }
            open.items.push_back(it);
            // The first strong character settles direction and script for the whole piece,
            // including neutral ones gathered before it: the bracket in "(abc" is shaped as Latin.
            if (strong && open.flow == Flow::Neutral) {
                open.flow = flow;
                open.script = ScriptOf(it->cp);
            }
        }
        close();
        float x = 0;
        for (auto& p : pieces) {
            p.x = x;
            x += p.width;
        }
        return pieces;
    }

    float Measure(const std::vector<const Item*>& display) {
        float w = 0;
        for (const auto& p : Pieces(display, false)) w += p.width;
        return w;
    }

    LaidOutLine Line(const std::vector<const Item*>& display, bool justify, float boxWidth) {
        LaidOutLine line;
        line.pieces = Pieces(display, justify);
        float width = 0;
        for (const auto& p : line.pieces) width += p.width;
        // A justified line without spaces, or one already as wide as the box, keeps its natural
        // width; LayOutText then places it at the side the text starts from.
        if (justify && boxWidth > width) {
            int spaces = 0;
            for (const auto& p : line.pieces)
                if (IsSpacePiece(p)) ++spaces;
            if (spaces > 0) {
                // The free width is shared equally: a line of 270 in a box of 300 with two spaces
                // adds 15 to each. The pieces' x positions are worked out again, because those
                // after a widened space move.
                const float extra = (boxWidth - width) / static_cast<float>(spaces);
                float x = 0;
                for (auto& p : line.pieces) {
                    p.x = x;
                    if (IsSpacePiece(p)) p.width += extra;
                    x += p.width;
                }
                width = boxWidth;
            }
        }
        line.width = width;
        line.ascent = primary_.ascent;
        line.descent = primary_.descent;
        for (const auto& p : line.pieces) {
            // Sprites are as tall as the main face's ascent and cannot raise the line; only pieces
            // in a fallback face can.
            if (p.isSprite || p.face == in_.face) continue;
            const FontMetrics m = MetricsOf(fonts_, p.face, in_.pixelSize);
            line.ascent = std::max(line.ascent, m.ascent);
            line.descent = std::max(line.descent, m.descent);
        }
        return line;
    }

private:
    // True when the piece holds nothing but breaking spaces. Line asks for split spaces when it
    // justifies, so a space does not hide inside a word's piece there.
    static bool IsSpacePiece(const LaidOutPiece& p) {
        if (p.isSprite || p.utf8.empty()) return false;
        for (char32_t c : DecodeUtf8(p.utf8))
            if (!IsBreakingSpace(c)) return false;
        return true;
    }

    // A neutral character stays in the face of the piece before it when that face has it, which
    // avoids needless splits. Otherwise the label's face comes first, then the fallbacks in their
    // order. If none has the glyph, the label's face is used and shows whatever it draws for a
    // missing one.
    Fonts::FaceId FaceFor(char32_t cp, Flow flow, Fonts::FaceId current) {
        if (flow == Flow::Neutral && current >= 0 && fonts_.HasGlyph(current, cp)) return current;
        if (fonts_.HasGlyph(in_.face, cp)) return in_.face;
        for (Fonts::FaceId f : fonts_.FallbackFaces())
            if (fonts_.HasGlyph(f, cp)) return f;
        return in_.face;
    }

    const TextLayoutInput& in_;
    Fonts& fonts_;
    FontMetrics primary_;
};

// The largest k in [0, n] for which fits(k) holds, fits being true up to some k and false after it. Probes
// double before they halve, so finding k costs O(k log k) measuring, however long the text past it.
template <class Fits>
std::size_t LargestFitting(std::size_t n, Fits&& fits) {
    // With n = 10 and 6 as the answer, 1, 2 and 4 fit and 8 does not; halving then tries 6, which
    // fits, and 7, which does not. Zero comes back when not even one fits or n is 0.
    std::size_t k = 0, probe = 1;
    while (probe <= n && fits(probe)) {
        k = probe;
        probe *= 2;
    }
    // hi is a count known not to fit, or n + 1 when doubling ran past the end, so that n itself is
    // still tried. With n = 5 and everything fitting, hi is 6 and 5 is the next probe.
    std::size_t hi = std::min(probe, n + 1);
    while (hi - k > 1) {
        const std::size_t mid = k + (hi - k) / 2;
        if (fits(mid))
            k = mid;
        else
            hi = mid;
    }
    return k;
}

struct WrappedParagraph {
    std::vector<std::vector<const Item*>> lines;  // in reading order, each in display order
    bool stoppedEarly = false;                    // more lines would follow
    bool brokeWords = false;
};

// A paragraph's lines, in reading order, each in display order; wrapping fills lines in reading order. At
// most `maxLines` lines are made.
WrappedParagraph WrapParagraph(const std::vector<const Item*>& display, const TextLayoutInput& in, LineBuilder& lines, std::size_t maxLines) {
    const bool rtl = in.rightToLeft;
    auto toDisplay = [rtl](std::vector<const Item*> reading) {
        if (rtl) std::reverse(reading.begin(), reading.end());
        return reading;
    };
    WrappedParagraph result;
    if (maxLines == 0) {
        result.stoppedEarly = true;
        return result;
    }
    // Without wrapping the paragraph stays one line whatever its width; LayOutText cuts it later
    // if it exceeds the room.
    if (!in.wordWrap || in.boxWidth <= 0) {
        result.lines.push_back(display);
        return result;
    }

    std::vector<const Item*> reading = display;
    if (rtl) std::reverse(reading.begin(), reading.end());
    // Words and the spaces between them, in reading order.
    std::vector<std::vector<const Item*>> tokens;
    std::vector<bool> isSpace;
    // Runs of spaces and runs of other items take turns, so a line can break only where the kind
    // changes. Sprites count as word parts and stick to the letters beside them.
    for (const Item* it : reading) {
        const bool space = it->kind == Kind::Glyph && IsBreakingSpace(it->cp);
        if (tokens.empty() || isSpace.back() != space) {
            tokens.emplace_back();
            isSpace.push_back(space);
        }
        tokens.back().push_back(it);
    }

    const float maxWidth = in.boxWidth + 0.01f;
    auto& out = result.lines;
    std::vector<const Item*> current, pendingSpaces;
    float currentWidth = 0;
    auto measure = [&](const std::vector<const Item*>& readingItems) { return lines.Measure(toDisplay(readingItems)); };
    auto full = [&] { return out.size() >= maxLines; };
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        const auto& token = tokens[t];
        // Spaces after a word wait until the next word is known to fit on the same line. If that
        // word starts a new line, they are dropped at the break.
        if (isSpace[t]) {
            if (!current.empty())
                pendingSpaces.insert(pendingSpaces.end(), token.begin(), token.end());
            else if (out.empty())
                current.insert(current.end(), token.begin(), token.end());  // the paragraph's own indent
            continue;
        }
        const float w = measure(token);
        const float spacesWidth = pendingSpaces.empty() ? 0.0f : measure(pendingSpaces);
        if (!current.empty() && currentWidth + spacesWidth + w <= maxWidth) {
            current.insert(current.end(), pendingSpaces.begin(), pendingSpaces.end());
            current.insert(current.end(), token.begin(), token.end());
            // Widths are added up, which saves measuring the growing line again for every word.
            currentWidth += spacesWidth + w;
        } else {
            if (!current.empty()) {
                out.push_back(std::move(current));
                current.clear();
                currentWidth = 0;
                if (full()) {
                    result.stoppedEarly = true;
                    break;
                }
            }
            if (w <= maxWidth) {
                current = token;
                currentWidth = w;
            } else {
                // A word longer than the box breaks between characters, each line as long as fits (at least one
                // character).
                result.brokeWords = true;
                std::size_t from = 0;
                // With a box of 100 and a word of 25 characters, each 10 wide, this makes two full
                // lines of 10. The last 5 characters become the current line, so the next word can
                // still follow them.
                while (true) {
                    const std::size_t left = token.size() - from;
                    auto prefix = [&](std::size_t k) { return std::vector<const Item*>(token.begin() + static_cast<std::ptrdiff_t>(from),
                                                                                       token.begin() + static_cast<std::ptrdiff_t>(from + k)); };
                    // The minimum of one keeps the loop moving when a single character is wider
                    // than the box; a step of 0 would never end.
                    const std::size_t k = std::max<std::size_t>(1, LargestFitting(left, [&](std::size_t n) { return measure(prefix(n)) <= maxWidth; }));
                    if (k == left) {
                        current = prefix(k);
                        currentWidth = measure(current);
                        break;
                    }
                    out.push_back(prefix(k));
                    from += k;
                    if (full()) break;
                }
                if (full()) {
                    result.stoppedEarly = true;
                    break;
                }
            }
        }
        pendingSpaces.clear();
    }
    // After an early stop, what is left in current is not added, because the line budget is used
    // up.
    if (!result.stoppedEarly) {
        if (full() && !current.empty())
            result.stoppedEarly = true;
        else
            out.push_back(std::move(current));
    }
    for (auto& line : out) line = toDisplay(std::move(line));
    return result;
}

}  // namespace

// Items are built once and lines refer to them by pointer. Lines are first counted by an estimate,
// then cut in width, measured with their real heights and cut again, and placed last, since
// alignment needs the final widths. An empty text gives a result without lines, which callers
// check for before drawing.
TextLayoutResult LayOutText(const TextLayoutInput& in, Fonts& fonts) {
    TextLayoutResult result;
    result.pixelSize = in.pixelSize;
    if (in.text.empty()) return result;
    const std::u32string text = DecodeUtf8(in.text);
    bool hasColors = false;
    // The lines below point into this vector, so it must not grow or be reordered once the
    // paragraphs have been collected.
    std::vector<Item> items = Tokenise(text, in.rightToLeft, hasColors);
    result.hasInlineColors = hasColors;
    for (const Item& it : items) {
        if (it.kind == Kind::Newline) continue;
        ++result.characterCount;
        if (it.kind == Kind::Sprite) result.hasSprites = true;
    }
    // From here on lines are in left-to-right display order; WrapParagraph and the ellipsis step
    // turn a line round again when they need its reading order.
    if (in.rightToLeft) std::reverse(items.begin(), items.end());

    LineBuilder builder(in, fonts);
    const HorizontalAlignment align = in.alignment;
    const FontMetrics& primary = builder.Primary();
    const bool ellipsis = in.overflow == TextOverflow::Ellipsis;
    // The room the text may take: its box when it ends in an ellipsis, never more than kMaxTextPixels.
    const float roomWidth = ellipsis && in.boxWidth > 0 ? std::min(in.boxWidth, kMaxTextPixels) : kMaxTextPixels;
    const float roomHeight = ellipsis && in.boxHeight > 0 ? std::min(in.boxHeight, kMaxTextPixels) : kMaxTextPixels;
    // Distance from one line to the next, kept at 1 or more because it is divided by below. With
    // ascent 30, descent 10, skip 42 and spacing 1, the pitch is 42; a room of 130 then holds
    // floor(90.5 / 42) + 1 = 3 lines, which take 124.
    const float pitch = std::max(1.0f, std::max(primary.lineSkip, primary.ascent + primary.descent) * in.lineSpacing);
    // At least one line, always; the line count is checked again below with the lines' real heights.
    const auto maxLines = static_cast<std::size_t>(
        std::max(1.0f, std::floor((roomHeight + 0.5f - (primary.ascent + primary.descent)) / pitch) + 1.0f));

    // Starts with one paragraph, and each line break adds another, so two breaks in a row leave an
    // empty line between them.
    std::vector<std::vector<const Item*>> paragraphs(1);
    for (const Item& it : items) {
        if (it.kind == Kind::Newline)
            paragraphs.emplace_back();
        else
            paragraphs.back().push_back(&it);
    }

    struct PendingLine {
        std::vector<const Item*> display;
        bool justify = false;
    };
    std::vector<PendingLine> pending;
    for (std::size_t p = 0; p < paragraphs.size(); ++p) {
        if (pending.size() >= maxLines) {
            result.truncated = true;
            break;
        }
        auto wrapped = WrapParagraph(paragraphs[p], in, builder, maxLines - pending.size());
        result.brokeWords = result.brokeWords || wrapped.brokeWords;
        for (std::size_t i = 0; i < wrapped.lines.size(); ++i) {
            // The last line of a paragraph is not stretched. If wrapping stopped early, the last
            // line made is not the paragraph's end and does not count as such.
            const bool last = i + 1 == wrapped.lines.size() && !wrapped.stoppedEarly;
            const bool justify = align == HorizontalAlignment::Justified && in.wordWrap && in.boxWidth > 0 && !last;
            pending.push_back({std::move(wrapped.lines[i]), justify});
        }
        if (wrapped.stoppedEarly) {
            result.truncated = true;
            break;
        }
    }

    // The ellipsis and what it stands for: the reading end of a line is cut until the line and "…" fit.
    std::deque<Item> ellipses;
    const bool rtl = in.rightToLeft;
    auto ellipsize = [&](PendingLine& line) {
        std::vector<const Item*> reading = line.display;
        if (rtl) std::reverse(reading.begin(), reading.end());
        Item mark;
        mark.cp = 0x2026;
        // The mark takes over the number and colour of the last character in the uncut line, so
        // with a visible-character limit it appears together with the end of that line.
        for (auto it = reading.rbegin(); it != reading.rend(); ++it)
            if ((*it)->charIndex >= 0) {
                mark.charIndex = (*it)->charIndex;
                mark.color = (*it)->color;
                break;
            }
        // A deque keeps earlier elements in place when it grows. A vector could move them, and
        // lines already cut would point to marks that are gone.
        ellipses.push_back(std::move(mark));
        const Item* markItem = &ellipses.back();
        // Builds the line with its first k items in reading order. Spaces before the cut go, so
        // the mark sits against the last word; with k = 0 the mark stands alone, even in a box too
        // narrow for it.
        auto withMark = [&](std::size_t k) {
            std::vector<const Item*> shown(reading.begin(), reading.begin() + static_cast<std::ptrdiff_t>(k));
            while (!shown.empty() && shown.back()->kind == Kind::Glyph && IsBreakingSpace(shown.back()->cp)) shown.pop_back();
            shown.push_back(markItem);
            if (rtl) std::reverse(shown.begin(), shown.end());
            return shown;
        };
        const std::size_t k = LargestFitting(reading.size(), [&](std::size_t n) { return builder.Measure(withMark(n)) <= roomWidth + 0.01f; });
        line.display = withMark(k);
        line.justify = false;
    };
    // A line wider than the room (one that does not wrap) is cut with an ellipsis.
    for (auto& line : pending) {
        if (builder.Measure(line.display) <= roomWidth + 0.01f) continue;
        ellipsize(line);
        result.truncated = true;
    }

    auto build = [&] {
        result.lines.clear();
        for (const auto& line : pending) result.lines.push_back(builder.Line(line.display, line.justify, in.boxWidth));
    };
    // The gap after the last line does not count: three lines of 40 at a pitch of 42 are 84 + 40 =
    // 124 high.
    auto heightOf = [&](std::size_t count) {
        float y = 0, height = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const LaidOutLine& line = result.lines[i];
            height = y + line.ascent + line.descent;
            y += std::max(primary.lineSkip, line.ascent + line.descent) * in.lineSpacing;
        }
        return height;
    };
    build();
    // Lines of a taller fallback font may leave room for fewer lines than the estimate.
    std::size_t count = result.lines.size();
    while (count > 1 && heightOf(count) > roomHeight + 0.5f) --count;
    // pending is what build() reads, so the surplus lines are removed there and result.lines is
    // rebuilt from it below.
    if (count < pending.size()) {
        pending.resize(count);
        result.truncated = true;
    }
    if (result.truncated && !pending.empty() && ellipsis) {
        ellipsize(pending.back());
        build();
    } else if (count < result.lines.size()) {
        build();
    }

    float y = 0;
    for (std::size_t i = 0; i < result.lines.size(); ++i) {
        LaidOutLine& line = result.lines[i];
        line.top = y;
        result.width = std::max(result.width, line.width);
        const float linePitch = std::max(primary.lineSkip, line.ascent + line.descent) * in.lineSpacing;
        result.height = y + line.ascent + line.descent;
        y += linePitch;
    }
    // Without a box, the widest line sets the width the others are aligned in.
    result.alignWidth = in.boxWidth > 0 ? in.boxWidth : result.width;
    for (std::size_t i = 0; i < result.lines.size(); ++i) {
        LaidOutLine& line = result.lines[i];
        // Negative when a line may overflow its box: a line of 140 in a box of 100 gets an x of
        // -20 centred and -40 aligned right.
        const float room = result.alignWidth - line.width;
        switch (align) {
            case HorizontalAlignment::Left: line.x = 0; break;
            case HorizontalAlignment::Center: line.x = room / 2; break;
            case HorizontalAlignment::Right: line.x = room; break;
            case HorizontalAlignment::Justified:
                // Lines that were not stretched sit on the side the text starts from.
                line.x = in.rightToLeft ? room : 0;
                break;
        }
    }
    return result;
}

namespace {

// The pitch is in bytes and may include padding, so the row is found by bytes before the cast. The
// surface must have 32-bit pixels.
Uint32* PixelRow(SDL_Surface* s, int y) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch); }

// Straight-alpha "over" of src (ARGB8888) onto dst at (dx, dy), src columns [fromX, toX) only.
void CompositeOver(SDL_Surface* dst, SDL_Surface* src, int dx, int dy, int fromX, int toX, float alphaScale, std::optional<Color> tint) {
    fromX = std::max(fromX, 0);
    toX = std::min(toX, src->w);
    // A red of -1 means no tint, and the source keeps its own colours, as sprites do. A tint's
    // alpha is not read here; the caller passes it as alphaScale.
    const int tr = tint ? Color::ChannelByte(tint->r) : -1, tg = tint ? Color::ChannelByte(tint->g) : 0, tb = tint ? Color::ChannelByte(tint->b) : 0;
    for (int sy = 0; sy < src->h; ++sy) {
        const int y = dy + sy;
        if (y < 0 || y >= dst->h) continue;
        const Uint32* s = PixelRow(src, sy);
        Uint32* d = PixelRow(dst, y);
        for (int sx = fromX; sx < toX; ++sx) {
            const int x = dx + sx;
            if (x < 0 || x >= dst->w) continue;
            const Uint32 sp = s[sx];
            const float sa = static_cast<float>(sp >> 24) / 255.0f * alphaScale;
            // Besides saving work, leaving here keeps oa above zero for the division below.
            if (sa <= 0.0f) continue;
            float sr = static_cast<float>((sp >> 16) & 0xFF), sg = static_cast<float>((sp >> 8) & 0xFF), sb = static_cast<float>(sp & 0xFF);
            if (tr >= 0) {
                sr = static_cast<float>(tr);
                sg = static_cast<float>(tg);
                sb = static_cast<float>(tb);
            }
            const Uint32 dp = d[x];
            const float da = static_cast<float>(dp >> 24) / 255.0f;
            // Colours are weighted by alpha and divided by the result, because the surface does
            // not store them premultiplied. White at 0.5 over black at 0.5 gives an alpha of 0.75
            // and a channel of 255 * 0.5 / 0.75 = 170.
            const float oa = sa + da * (1.0f - sa);
            auto mix = [&](float sc, int shift) {
                const float dc = static_cast<float>((dp >> shift) & 0xFF);
                return static_cast<Uint32>(std::lround((sc * sa + dc * da * (1.0f - sa)) / oa));
            };
            d[x] = (static_cast<Uint32>(std::lround(oa * 255.0f)) << 24) | (mix(sr, 16) << 16) | (mix(sg, 8) << 8) | mix(sb, 0);
        }
    }
}

// The x range [from, to) of a text piece's picture that shows, given how many characters show.
std::pair<float, float> VisibleSpan(const LaidOutPiece& p, Fonts& fonts, int px, int maxVisible) {
    const std::size_t n = p.charIndex.size();
    std::size_t visible = 0;
    for (int index : p.charIndex)
        if (index < maxVisible) ++visible;
    // The huge end value means up to the surface's edge. Cutting at the measured width would shave
    // off an italic letter that leans past it.
    if (visible == n) return {0.0f, 1e9f};
    if (visible == 0) return {0.0f, 0.0f};
    const bool ascending = p.charIndex.front() < p.charIndex.back();
    // Characters go to the font in an order where the shown ones are a prefix (ascending) or a suffix.
    const std::u32string cps = DecodeUtf8(p.utf8);
    // The head is the part whose width gets measured: the shown characters when the numbers rise,
    // the hidden ones when they fall. With five rising characters and three shown, it is the first
    // three.
    const std::size_t prefix = ascending ? visible : n - visible;
    std::string head;
    for (std::size_t i = 0; i < prefix; ++i) AppendUtf8(head, cps[i]);
    // Whole and head are measured with the same direction and script, so the cut falls where the
    // shaped text puts it.
    const float total = TextWidth(fonts, p.face, px, p.utf8, p.shapeRightToLeft, p.script);
    const float headWidth = TextWidth(fonts, p.face, px, head, p.shapeRightToLeft, p.script);
    // The head is drawn at the left, or at the right when the piece is laid out right to left.
    const float headFrom = p.shapeRightToLeft ? total - headWidth : 0.0f;
    const float headTo = p.shapeRightToLeft ? total : headWidth;
    // Rising numbers mean the head itself shows. Otherwise the rest shows: left of the head in a
    // right-to-left piece, right of it in a left-to-right one.
    if (ascending) return {headFrom, headTo};
    return p.shapeRightToLeft ? std::pair{0.0f, headFrom} : std::pair{headTo, 1e9f};
}

}  // namespace

// Works in passes: draw the text pieces to find how far their ink reaches, make a picture of that
// size, then lay sprites and glyphs onto it. A piece that cannot be drawn is skipped. Without a
// width or a picture the result holds no texture. Glyphs stay white unless bakedColor is given, so
// that the caller can tint them.
RasterisedText RasteriseText(const TextLayoutResult& layout, Fonts& fonts, int maxVisible, std::optional<Color> bakedColor, SpriteCollections* sprites) {
    RasterisedText out;
    if (layout.lines.empty() || layout.height <= 0) return out;
    float minX = 0, maxX = 0;
    bool first = true;
    for (const auto& line : layout.lines) {
        // Empty lines have an x too, and would widen the picture for nothing.
        if (line.width <= 0) continue;
        minX = first ? line.x : std::min(minX, line.x);
        maxX = first ? line.x + line.width : std::max(maxX, line.x + line.width);
        first = false;
    }
    if (first || maxX <= minX) return out;
    const int px = layout.pixelSize;

    // Every text piece drawn first, so the picture can take in whatever their glyphs reach: letters of a
    // fallback font, and deep letters of any, go below the line box the layout keeps.
    struct Drawn {
        SurfacePtr glyphs;
        int x = 0, top = 0;
        int fromX = 0, toX = 0;
        float alpha = 1.0f;
        std::optional<Color> tint;
    };
    std::vector<Drawn> drawn;
    // The picture covers at least the layout's height, and ink can only extend it, so inkTop ends
    // at 0 or below.
    int inkTop = 0, inkBottom = static_cast<int>(std::ceil(layout.height));
    for (const auto& line : layout.lines) {
        const float baseline = line.top + line.ascent;
        for (const auto& p : line.pieces) {
            if (p.isSprite || p.utf8.empty()) continue;
            const auto [from, to] = VisibleSpan(p, fonts, px, maxVisible);
            if (to <= from) continue;
            TTF_Font* font = fonts.Get(p.face, px);
            if (!font) continue;
            // Needed again although VisibleSpan may have set the font up: it returns early when
            // everything shows, and the font may still carry another piece's settings.
            Configure(font, p.shapeRightToLeft, p.script);
            SurfacePtr glyphs(TTF_RenderUTF8_Blended(font, p.utf8.c_str(), SDL_Color{255, 255, 255, 255}));
            if (!glyphs) continue;
            if (glyphs->format->format != SDL_PIXELFORMAT_ARGB8888) {
                glyphs.reset(SDL_ConvertSurfaceFormat(glyphs.get(), SDL_PIXELFORMAT_ARGB8888, 0));
                if (!glyphs) continue;
            }
            Drawn d;
            d.x = static_cast<int>(std::lround(line.x + p.x));
            // The glyph surface starts at the font's declared ascent, so that value places it and
            // not the trimmed one in the line. With a baseline at 34 and a declared ascent of 60,
            // the top is -26.
            d.top = static_cast<int>(std::lround(baseline)) - TTF_FontAscent(font);
            d.fromX = static_cast<int>(std::floor(from));
            d.toX = to >= 1e8f ? glyphs->w : static_cast<int>(std::ceil(to));
            if (bakedColor) {
                // A tag's colour goes before the label's. Its alpha travels separately in d.alpha,
                // because CompositeOver reads only red, green and blue from the tint.
                d.tint = p.color.value_or(*bakedColor);
                if (p.color) d.alpha = p.color->a;
            }
            // Only rows with ink count: fonts that keep room for stacked marks make tall, mostly empty surfaces.
            int firstRow = glyphs->h, lastRow = -1;
            for (int y = 0; y < glyphs->h; ++y) {
                const Uint32* row = PixelRow(glyphs.get(), y);
                if (std::any_of(row, row + glyphs->w, [](Uint32 pixel) { return (pixel >> 24) != 0; })) {
                    firstRow = std::min(firstRow, y);
                    lastRow = y;
                }
            }
            if (lastRow >= firstRow) {
                inkTop = std::min(inkTop, d.top + firstRow);
                inkBottom = std::max(inkBottom, d.top + lastRow + 1);
            }
            d.glyphs = std::move(glyphs);
            drawn.push_back(std::move(d));
        }
    }

    // Room for glyphs that reach past their advance (italic overhangs, wide marks).
    const float pad = std::ceil(static_cast<float>(px) * 0.15f);
    // Rounded down so that the picture starts on a whole pixel. At 36 pixels the padding is 5.4,
    // rounded up to 6.
    const float left = std::floor(minX - pad);
    const int width = std::min(static_cast<int>(std::ceil(maxX + pad - left)), static_cast<int>(kMaxTextPixels) + 64);
    const int height = std::min(inkBottom - inkTop, static_cast<int>(kMaxTextPixels) + 64);
    auto texture = Texture::Blank(width, height);
    if (!texture) return out;
    SDL_Surface* dst = texture->Surface();
    // Moves layout positions into the picture: its first column is left and its first row inkTop,
    // both of which can be negative.
    const int dx = -static_cast<int>(left), dy = -inkTop;

    for (const auto& line : layout.lines) {
        const float baseline = line.top + line.ascent;
        for (const auto& p : line.pieces) {
            if (!p.isSprite) continue;
            // A sprite shows whole or not at all; its number is compared with the same limit as
            // the letters.
            if (p.spriteCharIndex >= maxVisible || !sprites || p.width <= 0) continue;
            auto atlas = sprites->Find(p.atlas);
            const SpriteFrame* f = atlas ? atlas->Find(p.sprite) : nullptr;
            if (!f || !atlas->GetTexture() || atlas->GetTexture()->Empty()) continue;
            const int w = std::max(1, static_cast<int>(std::lround(p.width)));
            const int h = std::max(1, static_cast<int>(std::lround(p.spriteHeight)));
            SurfacePtr scaled(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
            if (!scaled) continue;
            SDL_Rect from{f->x, f->y, f->width, f->height};
            if (SDL_SoftStretchLinear(atlas->GetTexture()->Surface(), &from, scaled.get(), nullptr) != 0) continue;
            CompositeOver(dst, scaled.get(), static_cast<int>(std::lround(line.x + p.x)) + dx,
                          static_cast<int>(std::lround(baseline - p.spriteHeight)) + dy, 0, w, 1.0f, std::nullopt);
        }
    }
    // Glyphs go on after the sprites, so letters that overlap one stay on top.
    for (const auto& d : drawn) CompositeOver(dst, d.glyphs.get(), d.x + dx, d.top + dy, d.fromX, d.toX, d.alpha, d.tint);
    texture->Invalidate();
    out.texture = std::move(texture);
    // Where the picture's corner lies relative to the layout's origin; the label adds this when it
    // places the quad.
    out.left = left;
    out.top = static_cast<float>(inkTop);
    return out;
}

}  // namespace platform
