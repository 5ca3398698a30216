#pragma once
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace video {

// Catalogue, cross-promotion and games values become file names and address parts, and they come from a
// server. Only plain names may do so: one path segment that can neither leave its folder nor fail to be a
// file name. Refused: the empty name, "." and "..", a path separator ('/' or '\\'), NUL or another control
// character, more than 255 bytes (one file name) and a leading '-'. Anything else, spaces and UTF-8 letters
// included, is a plain name; addresses percent-encode every segment.
struct PathSegments {
    static constexpr std::size_t kMaxNameLength = 255;

    [[nodiscard]] static bool IsPlainName(std::string_view name);

    // `root` followed by each segment; none when a segment is not a plain name.
    [[nodiscard]] static std::optional<std::filesystem::path> Join(const std::filesystem::path& root,
                                                                   std::initializer_list<std::string_view> segments);

    // Percent-encodes every byte outside the unreserved set (RFC 3986), so a segment can never add a path
    // part, a query or a fragment to an address.
    [[nodiscard]] static std::string PercentEncode(std::string_view segment);

    // `base` followed by "/" and each segment, percent-encoded; none when a segment is not a plain name.
    [[nodiscard]] static std::optional<std::string> JoinUrl(std::string_view base, std::initializer_list<std::string_view> segments);

    // The text after the last dot replaced by `extension` ("x.mp4" -> "x.jpg"); a name without a dot gets
    // ".extension" appended. Never fails, whatever the length of the name.
    [[nodiscard]] static std::string ReplaceExtension(std::string_view name, std::string_view extension);
};

}  // namespace video
