#include "video/CatalogueReader.h"

#include <simdjson.h>

#include <cmath>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <utility>

#include "platform/Json.h"
#include "video/CatalogueJson.h"
#include "video/PathSegments.h"
#include "video/TextCaps.h"

namespace video {

namespace {

namespace dom = simdjson::dom;

// The document is parsed (and so checked whole) before any of this runs; the mapping only picks members. A
// value of the wrong type is no error: the member keeps its default.

template <class Text>
void ReadString(dom::element value, Text& out) {
    std::string_view text;
    if (value.get_string().get(text) == simdjson::SUCCESS) out.assign(text);
}

void ReadBool(dom::element value, bool& out) {
    bool flag = false;
    if (value.get_bool().get(flag) == simdjson::SUCCESS) out = flag;
}

// As platform::json's integers: unsigned values as they are, negative ones and fractions are the wrong type,
// whole floats (3.0, 1e3) count when they fit.
void ReadUInt64(dom::element value, std::uint64_t& out) {
    switch (value.type()) {
        case dom::element_type::UINT64:
            out = value.get_uint64().value_unsafe();
            break;
        case dom::element_type::INT64:
            if (const auto v = value.get_int64().value_unsafe(); v >= 0) out = static_cast<std::uint64_t>(v);
            break;
        case dom::element_type::DOUBLE: {
            const double d = value.get_double().value_unsafe();
            if (std::isfinite(d) && std::trunc(d) == d && d >= 0.0 && d < std::ldexp(1.0, 64)) out = static_cast<std::uint64_t>(d);
            break;
        }
        default:
            break;
    }
}

// The list's elements, with `out` emptied and room made for them; none when the value is no list or an empty
// one (an empty list still empties `out`).
template <class T>
std::optional<dom::array> ListReplacing(dom::element value, std::vector<std::shared_ptr<T>>& out) {
    dom::array array;
    if (value.get_array().get(array) != simdjson::SUCCESS) return std::nullopt;
    out.clear();
    if (array.size() == 0) return std::nullopt;
    out.reserve(array.size());
    return array;
}

// A list member: replaces `out` when the value is a list; each element read with `readItem`. The records of
// one list are made in one block that each element's pointer shares: one allocation for a season of
// episodes instead of one per episode, and the records lie side by side for the passes that follow.
template <class T, class ReadItem>
void ReadSharedList(dom::element value, std::vector<std::shared_ptr<T>>& out, ReadItem&& readItem) {
    const auto array = ListReplacing(value, out);
    if (!array) return;
    const std::size_t count = array->size();
    const std::shared_ptr<T[]> block = std::make_shared<T[]>(count);
    std::size_t i = 0;
    for (dom::element item : *array) {
        T& record = block[i++];
        readItem(item, record);
        out.push_back(std::shared_ptr<T>(block, &record));
    }
}

// A season's episodes and the arena their descriptions are kept in, which outlives them (declared first,
// destroyed last).
struct EpisodeBlock {
    // Room for two typical descriptions per episode before the arena asks for more.
    explicit EpisodeBlock(std::size_t count) : texts(count * kTextBytesPerEpisode) { records.reserve(count); }

    static constexpr std::size_t kTextBytesPerEpisode = 64;
    std::pmr::monotonic_buffer_resource texts;
    std::vector<Series> records;
};

// The episode list: as ReadSharedList, the block also holding the episodes' descriptions.
template <class ReadItem>
void ReadEpisodeList(dom::element value, std::vector<std::shared_ptr<Series>>& out, ReadItem&& readItem) {
    const auto array = ListReplacing(value, out);
    if (!array) return;
    const auto block = std::make_shared<EpisodeBlock>(array->size());
    for (dom::element item : *array) {
        Series& record = block->records.emplace_back(&block->texts);
        readItem(item, record);
        out.push_back(std::shared_ptr<Series>(block, &record));
    }
}

// An object's members one by one; anything else leaves the record at its defaults.
template <class Member>
void ForEachMember(dom::element value, Member&& member) {
    dom::object object;
    if (value.get_object().get(object) != simdjson::SUCCESS) return;
    for (auto field : object) member(field.key, field.value);
}

// Notes, as each record is read while its texts are at hand, what the catalogue's checks would act on, so
// a clean catalogue (the common case) needs no second walk over its records for them.
class RecordChecks {
public:
    explicit RecordChecks(CatalogueReader::Findings& findings) : findings_(findings) {}

    void Name(std::string_view name) {
        if (!PathSegments::IsPlainName(name)) findings_.unsafeNames = true;
    }
    void Text(std::string_view text, std::size_t maxCharacters) {
        // No text has more characters than bytes.
        if (text.size() > maxCharacters) findings_.longTexts = true;
    }

private:
    CatalogueReader::Findings& findings_;
};

void ReadSeries(dom::element value, Series& s, RecordChecks& checks) {
    // Ten thousand episodes of twelve keys each: dispatch on the key's length before comparing text.
    ForEachMember(value, [&s](std::string_view key, dom::element v) {
        switch (key.size()) {
            case 2:
                if (key == "ID") ReadString(v, s.ID);
                break;
            case 4:
                if (key == "Name") ReadString(v, s.Name);
                break;
            case 5:
                if (key == "IsNew") ReadBool(v, s.IsNew);
                break;
            case 8:
                if (key == "Duration") ReadString(v, s.Duration);
                break;
            case 12:
                if (key == "Desctription") ReadString(v, s.Desctription);
                break;
            case 13:
                if (key == "Preview32Size") ReadUInt64(v, s.Preview32Size);
                break;
            case 14:
                if (key == "Preview512Size") ReadUInt64(v, s.Preview512Size);
                else if (key == "Preview256Size") ReadUInt64(v, s.Preview256Size);
                else if (key == "NextButtonPush") ReadString(v, s.NextButtonPush);
                break;
            case 19:
                if (key == "LowQualityVideoSize") ReadUInt64(v, s.LowQualityVideoSize);
                break;
            case 21:
                if (key == "DesctriptionForSearch") ReadString(v, s.DesctriptionForSearch);
                break;
            case 22:
                if (key == "NormalQualityVideoSize") ReadUInt64(v, s.NormalQualityVideoSize);
                break;
            default:
                break;
        }
    });
    checks.Name(s.ID);
    checks.Text(s.Name, TextCaps::kName);
    checks.Text(s.Desctription, TextCaps::kDescription);
    checks.Text(s.DesctriptionForSearch, TextCaps::kDescription);
    checks.Text(s.Duration, TextCaps::kShort);
    checks.Text(s.NextButtonPush, TextCaps::kShort);
}

void ReadSeason(dom::element value, Season& season, RecordChecks& checks) {
    ForEachMember(value, [&season, &checks](std::string_view key, dom::element v) {
        if (key == "Name") ReadString(v, season.Name);
        else if (key == "DirName") ReadString(v, season.DirName);
        else if (key == "Series") ReadEpisodeList(v, season.Series, [&checks](dom::element item, Series& s) { ReadSeries(item, s, checks); });
    });
    checks.Name(season.DirName);
    checks.Text(season.Name, TextCaps::kName);
}

void ReadPack(dom::element value, LanguagePack& pack, RecordChecks& checks) {
    ForEachMember(value, [&pack, &checks](std::string_view key, dom::element v) {
        if (key == "Name") ReadString(v, pack.Name);
        else if (key == "DirName") ReadString(v, pack.DirName);
        else if (key == "Seasons") ReadSharedList(v, pack.Seasons, [&checks](dom::element item, Season& s) { ReadSeason(item, s, checks); });
    });
    checks.Name(pack.FolderName());
}

}  // namespace

static_assert(CatalogueReader::kPadding >= simdjson::SIMDJSON_PADDING);

CatalogueReader::FastResult CatalogueReader::ReadFast(std::string_view text, Catalogue& out, bool padded, Findings* findings) {
    // The DOM parser picks the kernel for this CPU when it runs (the On-Demand reader would be held to the
    // kernel the build targets), and checks the whole text, trailing content and UTF-8 included, first. Its
    // own depth limit refuses whatever nests deeper than the JSON readers allow (some shapes a level
    // earlier, which the slow path then reads), so the text is not scanned a second time for it.
    dom::parser parser;
    if (parser.allocate(text.size(), platform::json::kMaxNestingDepth) != simdjson::SUCCESS) return FastResult::Refused;
    dom::element document;
    if (parser.parse(text.data(), text.size(), !padded).get(document) != simdjson::SUCCESS) return FastResult::Refused;
    // Any other top value is no catalogue; the slow path tells "not JSON" from "not a list".
    dom::array array;
    if (document.get_array().get(array) != simdjson::SUCCESS) return FastResult::Refused;
    Findings seen;
    RecordChecks checks(seen);
    Catalogue catalogue;
    catalogue.reserve(array.size());
    for (dom::element item : array) {
        LanguagePack pack;
        ReadPack(item, pack, checks);
        catalogue.push_back(std::move(pack));
    }
    out = std::move(catalogue);
    if (findings) *findings = seen;
    return FastResult::Read;
}

std::optional<Catalogue> CatalogueReader::Read(std::string_view text, bool padded, Findings* findings) {
    Catalogue catalogue;
    if (ReadFast(text, catalogue, padded, findings) == FastResult::Read) return catalogue;
    // The lenient mapping notes nothing: whatever it gives is checked whole.
    if (findings) *findings = {.unsafeNames = true, .longTexts = true};
    return CatalogueJson::Read(text);
}

}  // namespace video
