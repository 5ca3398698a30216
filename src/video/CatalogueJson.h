#pragma once
// The lenient JSON mapping of the catalogue records (platform/Json.h rules): missing, null or wrongly typed
// members keep their defaults, unknown keys are ignored, list elements of the wrong type stay as defaults.

#include <optional>
#include <string>
#include <string_view>

#include "platform/Json.h"
#include "video/LanguagePack.h"

namespace video {

// The members of each record, for reading and writing alike.
template <platform::json::RecordOf<Series> R, class Field>
void JsonFields(R& s, Field&& field) {
    field("Name", s.Name);
    field("ID", s.ID);
    field("NormalQualityVideoSize", s.NormalQualityVideoSize);
    field("LowQualityVideoSize", s.LowQualityVideoSize);
    field("Preview512Size", s.Preview512Size);
    field("Preview256Size", s.Preview256Size);
    field("Preview32Size", s.Preview32Size);
    field("IsNew", s.IsNew);
    field("Desctription", s.Desctription);
    field("DesctriptionForSearch", s.DesctriptionForSearch);
    field("Duration", s.Duration);
    field("NextButtonPush", s.NextButtonPush);
}

template <platform::json::RecordOf<Season> R, class Field>
void JsonFields(R& season, Field&& field) {
    field("Name", season.Name);
    field("DirName", season.DirName);
    field("Series", season.Series);
}

template <platform::json::RecordOf<LanguagePack> R, class Field>
void JsonFields(R& pack, Field&& field) {
    field("Name", pack.Name);
    field("DirName", pack.DirName);
    field("Seasons", pack.Seasons);
}

struct CatalogueJson {
    // None when the text is not JSON or its top value is not a list (null, an object...).
    [[nodiscard]] static std::optional<Catalogue> Read(std::string_view text);
    [[nodiscard]] static std::optional<Catalogue> FromDocument(const platform::json::Json& document);
    // Why Read gives none for the text, for the log ("" when it gives a catalogue).
    [[nodiscard]] static std::string WhyNotACatalogue(std::string_view text);
    [[nodiscard]] static std::string Write(const Catalogue& catalogue, int indent = -1);
};

}  // namespace video
