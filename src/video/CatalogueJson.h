#pragma once
// The lenient JSON mapping of the catalogue records (platform/Json.h rules): missing, null or wrongly typed
// members keep their defaults, unknown keys are ignored, list elements of the wrong type stay as defaults.

#include <optional>
#include <string>
#include <string_view>

#include "platform/Json.h"
#include "video/LanguagePack.h"

namespace video {

void ReadJson(const platform::json::Json& j, Series& series);
void ReadJson(const platform::json::Json& j, Season& season);
void ReadJson(const platform::json::Json& j, LanguagePack& pack);
void WriteJson(platform::json::Json& j, const Series& series);
void WriteJson(platform::json::Json& j, const Season& season);
void WriteJson(platform::json::Json& j, const LanguagePack& pack);

struct CatalogueJson {
    // None when the text is not JSON or its top value is not a list (null, an object...).
    [[nodiscard]] static std::optional<Catalogue> Read(std::string_view text);
    [[nodiscard]] static std::optional<Catalogue> FromDocument(const platform::json::Json& document);
    // Why Read gives none for the text, for the log ("" when it gives a catalogue).
    [[nodiscard]] static std::string WhyNotACatalogue(std::string_view text);
    [[nodiscard]] static std::string Write(const Catalogue& catalogue, int indent = -1);
};

}  // namespace video
