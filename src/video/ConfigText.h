#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace video {

struct ConfigText {
    // The whole file; none when it is missing or cannot be read. Never throws.
    [[nodiscard]] static std::optional<std::string> ReadFile(const std::filesystem::path& path);
};

}  // namespace video
