#include "video/PathSegments.h"

#include <array>

namespace video {

namespace {
constexpr auto kPlainChars = [] {
    std::array<bool, 256> table{};
    for (int c = 'a'; c <= 'z'; ++c) table[c] = true;
    for (int c = 'A'; c <= 'Z'; ++c) table[c] = true;
    for (int c = '0'; c <= '9'; ++c) table[c] = true;
    table['.'] = table['_'] = table['-'] = true;
    return table;
}();
bool IsPlainChar(char c) { return kPlainChars[static_cast<unsigned char>(c)]; }
bool IsUnreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-' ||
           c == '~';
}
}  // namespace

bool PathSegments::IsPlainName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength || name == "." || name == "..") return false;
    for (char c : name)
        if (!IsPlainChar(c)) return false;
    return true;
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
