#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "video/LanguagePack.h"

namespace video {

// Reads "config.json" text into the catalogue records with the same lenient rules as CatalogueJson. The
// catalogue is read on the main loop while the logo plays, so a large one must fit in a frame: well-formed
// documents go through simdjson's DOM parser, on the kernel it picks for this CPU at run time; anything it
// refuses (comments, malformed text, integers past 64 bits) is left to the nlohmann mapping, which gives the
// final answer.
class CatalogueReader {
public:
    enum class FastResult { Read, Refused };
    // Bytes past the text's end that the parser may read when told the text is padded: it then parses the
    // text where it lies instead of copying it first.
    static constexpr std::size_t kPadding = 64;

    // What the catalogue's checks (CatalogueFile) have to act on in what was read: a folder or file name
    // that is not a plain name, a text longer in bytes than its cap. A catalogue with neither needs no
    // further pass for them.
    struct Findings {
        bool unsafeNames = false;
        bool longTexts = false;
    };

    // None when the text is not JSON, nests deeper than the JSON readers allow, or its top value is not a list.
    // The lenient mapping's catalogue is reported with both findings, as it is not looked at here.
    [[nodiscard]] static std::optional<Catalogue> Read(std::string_view text, bool padded = false, Findings* findings = nullptr);

    // The simdjson path alone: Read (out filled) for a well-formed list, else Refused.
    [[nodiscard]] static FastResult ReadFast(std::string_view text, Catalogue& out, bool padded = false, Findings* findings = nullptr);

    // Whether a string's own storage holds kPadding bytes past its text.
    [[nodiscard]] static bool IsPadded(const std::string& text) { return text.capacity() - text.size() >= kPadding; }
};

}  // namespace video
