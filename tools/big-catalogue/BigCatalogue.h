#pragma once
// A content tree with a catalogue of many episodes, to try the app at scale: the served catalogue, the
// cross-promotion and games lists, and a small and a card-sized preview for every episode (one picture,
// linked under every name). No videos: nothing here is played.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace big_catalogue {

struct Shape {
    int episodes = 10000;
    int packs = 4;               // languages en, ru, es, ar, then lang4, lang5...
    int episodesPerSeason = 100;
};

// Writes the tree below `root` (made as needed; files already there are replaced). `picture` is the
// preview written for every episode (any format the app reads). The error, if any.
[[nodiscard]] std::optional<std::string> Write(const std::filesystem::path& root, const Shape& shape, const std::string& picture);

// The catalogue text alone: packs of seasons of episodes, as the server serves it (one line).
[[nodiscard]] std::string CatalogueText(const Shape& shape, std::uint64_t pictureBytes);

}  // namespace big_catalogue
