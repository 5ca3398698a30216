#include "video/PathSegments.h"

#include <cstdint>
#include <cstring>

namespace video {

namespace {
// Whether any byte of the word is below `limit` (at most 0x80), or equal to `value`. Exact as to "any": a
// borrow only marks bytes above one that is.
constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
constexpr std::uint64_t AnyBelow(std::uint64_t word, std::uint64_t limit) { return (word - kOnes * limit) & ~word & kHighs; }
constexpr std::uint64_t AnyEqual(std::uint64_t word, std::uint64_t value) { return AnyBelow(word ^ (kOnes * value), 1); }

// NUL and the other control characters (C0, DEL and, in their UTF-8 form, C1), and both path separators.
bool HasUnsafeByte(std::string_view name) {
    // Names are looked at for every episode at every start: eight bytes at a time up to the first word that
    // holds a byte the rules below name (a C1 character's lead byte included).
    std::size_t i = 0;
    for (; i + 8 <= name.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, name.data() + i, 8);
        if (AnyBelow(word, 0x20) | AnyEqual(word, 0x7F) | AnyEqual(word, '/') | AnyEqual(word, '\\') | AnyEqual(word, 0xC2)) break;
    }
    for (; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return true;
        if (c == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(name[i + 1]) <= 0x9F)
            return true;
    }
    return false;
}
bool IsUnreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-' ||
           c == '~';
}
}  // namespace

bool PathSegments::IsPlainName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength || name == "." || name == "..") return false;
    // A leading dash would read as an option to any tool handed the name.
    if (name.front() == '-') return false;
    return !HasUnsafeByte(name);
}

std::optional<std::filesystem::path> PathSegments::Join(const std::filesystem::path& root,
                                                        std::initializer_list<std::string_view> segments) {
    std::filesystem::path path = root;
    for (auto segment : segments) {
        if (!IsPlainName(segment)) return std::nullopt;
        path /= std::string(segment);
    }
    return path;
}

std::string PathSegments::PercentEncode(std::string_view segment) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(segment.size());
    for (char ch : segment) {
        auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

std::optional<std::string> PathSegments::JoinUrl(std::string_view base, std::initializer_list<std::string_view> segments) {
    std::string url(base);
    for (auto segment : segments) {
        if (!IsPlainName(segment)) return std::nullopt;
        url.push_back('/');
        url += PercentEncode(segment);
    }
    return url;
}

std::string PathSegments::ReplaceExtension(std::string_view name, std::string_view extension) {
    auto dot = name.rfind('.');
    std::string out(dot == std::string_view::npos ? name : name.substr(0, dot));
    out.push_back('.');
    out += extension;
    return out;
}

}  // namespace video
