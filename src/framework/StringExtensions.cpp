#include "framework/StringExtensions.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <tuple>
#include <vector>

#include "platform/ArabicShaping.h"
#include "platform/Base64.h"

namespace framework::StringExtensions {
namespace {

// Replaces byte sequences that are not UTF-8 by U+FFFD.
std::string ValidUtf8(std::string_view bytes) { return platform::Utf32ToUtf8(platform::Utf8ToUtf32(bytes)); }

std::optional<std::string> Gunzip(std::string_view gzip, std::size_t expectedSize) {
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 16) != Z_OK) return std::nullopt;
    std::string out;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gzip.data()));
    stream.avail_in = static_cast<uInt>(gzip.size());
    int status = Z_OK;
    char overflow = 0;
    while (status == Z_OK) {
        if (stream.avail_out == 0) {
            if (out.size() < expectedSize) {
                // Grown in steps rather than to the stated size at once: that size comes with the data.
                const std::size_t used = out.size();
                out.resize(std::min(expectedSize, std::max<std::size_t>(used * 2, 64 * 1024)));
                stream.next_out = reinterpret_cast<Bytef*>(out.data() + used);
                stream.avail_out = static_cast<uInt>(out.size() - used);
            } else {
                // Room for one byte more than stated, to notice a longer stream.
                stream.next_out = reinterpret_cast<Bytef*>(&overflow);
                stream.avail_out = 1;
            }
        }
        status = inflate(&stream, Z_NO_FLUSH);
        if (stream.next_out == reinterpret_cast<Bytef*>(&overflow) + 1) status = Z_DATA_ERROR;
    }
    const std::size_t produced = stream.total_out;
    inflateEnd(&stream);
    if (status != Z_STREAM_END || produced != expectedSize) return std::nullopt;
    out.resize(produced);
    return out;
}

// ---- Right-to-left preparation ----

constexpr std::size_t kNone = std::u32string::npos;

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\r' || c == U'\u00A0'; }

// The index of the ">" that closes a tag opened at `start`, or kNone when no tag starts there.
std::size_t TagEnd(std::u32string_view line, std::size_t start) {
    if (line[start] != U'<' || start + 1 >= line.size()) return kNone;
    const char32_t first = line[start + 1];
    if (first == U'>' || first == U'<' || IsBlank(first)) return kNone;
    for (std::size_t i = start + 1; i < line.size(); ++i) {
        if (line[i] == U'>') return i;
        if (line[i] == U'<') return kNone;
    }
    return kNone;
}

struct Tag {
    std::u32string text;
    std::size_t line = 0;
    std::size_t anchor = 0;  // the tag stands before this code point of its line without tags
    int partner = -1;        // the other tag of an opening/closing pair
    bool opening = false;
};

std::u32string TagName(std::u32string_view tag) {
    std::size_t i = 1;
    if (i < tag.size() && tag[i] == U'/') ++i;
    std::size_t end = i;
    while (end < tag.size() && tag[end] != U'>' && tag[end] != U'=' && tag[end] != U'/' && !IsBlank(tag[end])) ++end;
    return std::u32string(tag.substr(i, end - i));
}

// Pairs each closing tag with the nearest open tag of its name ("</>" closes the innermost one).
void PairTags(std::vector<Tag>& tags) {
    std::vector<int> open;
    for (int i = 0; i < static_cast<int>(tags.size()); ++i) {
        const auto& text = tags[i].text;
        const bool closing = text.size() > 1 && text[1] == U'/';
        const bool selfClosing = text.size() > 2 && text[text.size() - 2] == U'/';
        if (!closing) {
            if (!selfClosing) open.push_back(i);
            continue;
        }
        const auto name = TagName(text);
        for (auto it = open.rbegin(); it != open.rend(); ++it) {
            if (!name.empty() && TagName(tags[*it].text) != name) continue;
            tags[*it].partner = i;
            tags[*it].opening = true;
            tags[i].partner = *it;
            open.erase(std::next(it).base(), open.end());
            break;
        }
    }
}

// "}21{" (a placeholder turned round with its line) reads "{12}" again.
void RestorePlaceholders(std::u32string& glyphs) {
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        if (glyphs[i] != U'}') continue;
        std::size_t j = i + 1;
        while (j < glyphs.size() && glyphs[j] >= U'0' && glyphs[j] <= U'9') ++j;
        if (j == i + 1 || j >= glyphs.size() || glyphs[j] != U'{') continue;
        glyphs[i] = U'{';
        std::reverse(glyphs.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                     glyphs.begin() + static_cast<std::ptrdiff_t>(j));
        glyphs[j] = U'}';
        i = j;
    }
}

struct Line {
    std::u32string plain;  // without its tags
    platform::ArabicShaping::RightToLeftLine layout;
    int offset = 0;  // where its glyphs start in the result
};

// The result without tags: the lines last first, each in reverse display order, since the label turns the
// whole text round. Tags are then put back into the gaps of this text.
class RightToLeftText {
public:
    explicit RightToLeftText(std::u32string_view text) {
        std::size_t start = 0;
        for (std::size_t i = 0; i <= text.size(); ++i) {
            // Blank lines are kept: they are part of the layout.
            if (i < text.size() && text[i] != U'\n') continue;
            AddLine(text.substr(start, i - start));
            start = i + 1;
        }
        for (std::size_t k = lines_.size(); k-- > 0;) {
            auto& line = lines_[k];
            line.offset = static_cast<int>(glyphs_.size());
            std::u32string lineGlyphs(line.layout.visual.rbegin(), line.layout.visual.rend());
            RestorePlaceholders(lineGlyphs);
            glyphs_ += lineGlyphs;
            if (k > 0) glyphs_ += U'\n';
        }
        PairTags(tags_);
    }

    [[nodiscard]] std::u32string WithTags() const {
        if (tags_.empty()) return glyphs_;
        auto insertions = Insertions();
        std::u32string out;
        std::size_t next = 0;
        const int count = static_cast<int>(glyphs_.size());
        for (int gap = 0; gap <= count; ++gap) {
            for (; next < insertions.size() && std::get<0>(insertions[next]) == gap; ++next)
                out += tags_[std::get<4>(insertions[next])].text;
            if (gap < count) out += glyphs_[gap];
        }
        return out;
    }

private:
    void AddLine(std::u32string_view text) {
        Line line;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (auto end = TagEnd(text, i); end != kNone) {
                tags_.push_back({std::u32string(text.substr(i, end - i + 1)), lines_.size(), line.plain.size()});
                i = end;
            } else {
                line.plain += text[i];
            }
        }
        line.layout = platform::ArabicShaping::LayOutRightToLeftLine(line.plain);
        lines_.push_back(std::move(line));
    }

    // Where a code point of a line stands in the result, or -1 when it left no glyph.
    [[nodiscard]] int Position(const Line& line, std::size_t i) const {
        const int visual = line.layout.visualIndex[i];
        if (visual < 0) return -1;
        return line.offset + static_cast<int>(line.layout.visual.size()) - 1 - visual;
    }

    // The gap in the result that stands for the gap before code point `anchor` of a line: a right-to-left
    // glyph keeps its logical neighbours on the same sides in the result, a left-to-right one swaps them.
    [[nodiscard]] int GapBefore(const Tag& tag) const {
        const Line& line = lines_[tag.line];
        for (std::size_t i = tag.anchor; i < line.plain.size(); ++i)
            if (int p = Position(line, i); p >= 0) return line.layout.rightToLeft[i] ? p : p + 1;
        for (std::size_t i = tag.anchor; i-- > 0;)
            if (int p = Position(line, i); p >= 0) return line.layout.rightToLeft[i] ? p + 1 : p;
        return line.offset;
    }

    // (gap, rank, order, order, tag). At one gap closing tags come first (inner ones first), then tags that
    // stand alone, then opening tags (outer ones first). A pair whose text falls apart into separate runs of
    // the result is repeated around each run.
    using Insertion = std::tuple<int, int, int, int, int>;
    [[nodiscard]] std::vector<Insertion> Insertions() const {
        std::vector<Insertion> insertions;
        for (int t = 0; t < static_cast<int>(tags_.size()); ++t) {
            const Tag& tag = tags_[t];
            if (tag.partner >= 0 && !tag.opening) continue;  // placed with its opening tag
            std::vector<int> enclosed;
            if (tag.opening) {
                const Tag& close = tags_[tag.partner];
                for (std::size_t k = tag.line; k <= close.line; ++k) {
                    const Line& line = lines_[k];
                    const std::size_t from = k == tag.line ? tag.anchor : 0;
                    const std::size_t to = k == close.line ? close.anchor : line.plain.size();
                    for (std::size_t i = from; i < to; ++i)
                        if (int p = Position(line, i); p >= 0) enclosed.push_back(p);
                }
            }
            if (enclosed.empty()) {
                const int gap = GapBefore(tag);
                insertions.emplace_back(gap, 1, t, 0, t);
                if (tag.partner >= 0) insertions.emplace_back(gap, 1, tag.partner, 0, tag.partner);
                continue;
            }
            std::sort(enclosed.begin(), enclosed.end());
            for (std::size_t s = 0; s < enclosed.size();) {
                std::size_t e = s;
                while (e + 1 < enclosed.size() && enclosed[e + 1] == enclosed[e] + 1) ++e;
                insertions.emplace_back(enclosed[s], 2, -enclosed[e], t, t);
                insertions.emplace_back(enclosed[e] + 1, 0, -enclosed[s], -t, tag.partner);
                s = e + 1;
            }
        }
        std::sort(insertions.begin(), insertions.end());
        return insertions;
    }

    std::vector<Line> lines_;
    std::vector<Tag> tags_;
    std::u32string glyphs_;
};

}  // namespace

std::string Color(std::string_view text, const platform::Color& color) {
    std::string out = "<color=#";
    out += color.ToHexRgb();
    out += '>';
    out += text;
    out += "</color>";
    return out;
}

std::string EncryptToBase64(std::string_view text) { return platform::Base64Encode(text); }

std::optional<std::string> DecryptFromBase64ToString(std::string_view text) {
    std::string padded(text);
    while (padded.size() % 4 != 0) padded += '=';
    auto bytes = platform::Base64Decode(padded);
    if (!bytes) return std::nullopt;
    return ValidUtf8(*bytes);
}

std::string CompressString(std::string_view text) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    std::string out(4, '\0');
    const auto size = static_cast<std::uint32_t>(text.size());
    for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((size >> (8 * i)) & 0xFF);
    out.resize(4 + deflateBound(&stream, static_cast<uLong>(text.size())));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data() + 4);
    stream.avail_out = static_cast<uInt>(out.size() - 4);
    const int status = deflate(&stream, Z_FINISH);
    out.resize(4 + stream.total_out);
    deflateEnd(&stream);
    if (status != Z_STREAM_END) return {};
    return platform::Base64Encode(out);
}

std::optional<std::string> DecompressString(std::string_view text) {
    auto bytes = platform::Base64Decode(text);
    if (!bytes || bytes->size() < 4) return std::nullopt;
    std::uint32_t size = 0;
    for (int i = 0; i < 4; ++i) size |= static_cast<std::uint32_t>(static_cast<unsigned char>((*bytes)[i])) << (8 * i);
    // Written as a signed 32-bit count.
    if (size > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
    auto inflated = Gunzip(std::string_view(*bytes).substr(4), size);
    if (!inflated) return std::nullopt;
    return ValidUtf8(*inflated);
}

std::string ArabicReverseText(std::string_view text) {
    if (text.empty()) return {};
    auto codePoints = platform::Utf8ToUtf32(text);
    std::reverse(codePoints.begin(), codePoints.end());
    return platform::Utf32ToUtf8(codePoints);
}

std::string FixArabicString(std::string_view text) {
    if (text.empty()) return {};
    return platform::Utf32ToUtf8(RightToLeftText(platform::Utf8ToUtf32(text)).WithTags());
}

}  // namespace framework::StringExtensions
