#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace video {

struct ConfigText {
    // Spare bytes every text read here has past its end.
    static constexpr std::size_t kReadPadding = 64;

    struct ReadOutcome {
        std::optional<std::string> text;
        // Why there is no text: "missing", "not a file", "larger than N bytes (size)" or "unreadable". Empty with a text.
        std::string error;
        [[nodiscard]] bool Missing() const { return !text && error == "missing"; }
    };

    // The whole file, unless it is missing, unreadable or larger than `maxBytes` (0: no limit), in which case
    // nothing of it is read. Never throws.
    [[nodiscard]] static ReadOutcome Read(const std::filesystem::path& path, std::uint64_t maxBytes);

    // The whole file; none when it is missing or cannot be read.
    [[nodiscard]] static std::optional<std::string> ReadFile(const std::filesystem::path& path) { return Read(path, 0).text; }
};

}  // namespace video
