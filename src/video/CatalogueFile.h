#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "video/ConfigText.h"
#include "video/LanguagePack.h"

namespace video {

// What makes a "config.json" text a catalogue the app can use.
class CatalogueFile {
public:
    using Log = std::function<void(std::string_view)>;

    // Drops, with a log line each, the packs, seasons and episodes whose folder or file name (pack
    // FolderName, season DirName, episode ID) is not a plain name.
    static void DropUnsafeEntries(Catalogue& catalogue, const Log& log);
    // Cuts names, descriptions and durations to their longest allowed length (logged once).
    static void CapTexts(Catalogue& catalogue, const Log& log);
    [[nodiscard]] static bool HoldsEpisodes(const Catalogue& catalogue);

    // None when the text is not a list of packs, or when no episode is left once unsafe entries are gone:
    // such a file is as good as a broken one. A text read by ConfigText, or a string with room enough past
    // its end, is parsed where it lies.
    [[nodiscard]] static std::optional<Catalogue> Parse(const std::string& text, const Log& log);
    [[nodiscard]] static std::optional<Catalogue> Parse(const ConfigText::Text& text, const Log& log);

private:
    [[nodiscard]] static std::optional<Catalogue> Parse(std::string_view text, bool padded, const Log& log);
};

}  // namespace video
