#include "video/CatalogueJson.h"

#include <memory>

namespace video {

namespace json = platform::json;

namespace {
// A list of records held by shared pointers; an element that is not an object stays a default record.
template <class T>
void ReadSharedList(const json::Json& j, std::string_view key, std::vector<std::shared_ptr<T>>& out) {
    if (!j.is_object()) return;
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return;
    out.clear();
    out.reserve(it->size());
    for (const auto& element : *it) {
        auto item = std::make_shared<T>();
        json::ReadValue(element, *item);
        out.push_back(std::move(item));
    }
}

template <class T>
json::Json WriteSharedList(const std::vector<std::shared_ptr<T>>& items) {
    json::Json array = json::Json::array();
    for (const auto& item : items) array.push_back(item ? json::ToJsonValue<json::Json>(*item) : json::Json::object());
    return array;
}
}  // namespace

void ReadJson(const json::Json& j, Series& s) {
    json::Read(j, "Name", s.Name);
    json::Read(j, "ID", s.ID);
    json::Read(j, "NormalQualityVideoSize", s.NormalQualityVideoSize);
    json::Read(j, "LowQualityVideoSize", s.LowQualityVideoSize);
    json::Read(j, "Preview512Size", s.Preview512Size);
    json::Read(j, "Preview256Size", s.Preview256Size);
    json::Read(j, "Preview32Size", s.Preview32Size);
    json::Read(j, "IsNew", s.IsNew);
    json::Read(j, "Desctription", s.Desctription);
    json::Read(j, "DesctriptionForSearch", s.DesctriptionForSearch);
    json::Read(j, "Duration", s.Duration);
    json::Read(j, "NextButtonPush", s.NextButtonPush);
}

void ReadJson(const json::Json& j, Season& season) {
    json::Read(j, "Name", season.Name);
    json::Read(j, "DirName", season.DirName);
    ReadSharedList(j, "Series", season.Series);
}

void ReadJson(const json::Json& j, LanguagePack& pack) {
    json::Read(j, "Name", pack.Name);
    json::Read(j, "DirName", pack.DirName);
    ReadSharedList(j, "Seasons", pack.Seasons);
}

void WriteJson(json::Json& j, const Series& s) {
    json::Write(j, "Name", s.Name);
    json::Write(j, "ID", s.ID);
    json::Write(j, "NormalQualityVideoSize", s.NormalQualityVideoSize);
    json::Write(j, "LowQualityVideoSize", s.LowQualityVideoSize);
    json::Write(j, "Preview512Size", s.Preview512Size);
    json::Write(j, "Preview256Size", s.Preview256Size);
    json::Write(j, "Preview32Size", s.Preview32Size);
    json::Write(j, "IsNew", s.IsNew);
    json::Write(j, "Desctription", s.Desctription);
    json::Write(j, "DesctriptionForSearch", s.DesctriptionForSearch);
    json::Write(j, "Duration", s.Duration);
    json::Write(j, "NextButtonPush", s.NextButtonPush);
}

void WriteJson(json::Json& j, const Season& season) {
    json::Write(j, "Name", season.Name);
    json::Write(j, "DirName", season.DirName);
    j["Series"] = WriteSharedList(season.Series);
}

void WriteJson(json::Json& j, const LanguagePack& pack) {
    json::Write(j, "Name", pack.Name);
    json::Write(j, "DirName", pack.DirName);
    j["Seasons"] = WriteSharedList(pack.Seasons);
}

std::optional<Catalogue> CatalogueJson::FromDocument(const json::Json& document) {
    if (!document.is_array()) return std::nullopt;
    Catalogue catalogue;
    catalogue.reserve(document.size());
    for (const auto& element : document) {
        LanguagePack pack;
        json::ReadValue(element, pack);
        catalogue.push_back(std::move(pack));
    }
    return catalogue;
}

std::optional<Catalogue> CatalogueJson::Read(std::string_view text) {
    auto document = json::ParseJson(text);
    if (!document) return std::nullopt;
    return FromDocument(*document);
}

std::string CatalogueJson::WhyNotACatalogue(std::string_view text) {
    auto outcome = json::ParseJsonOrError(text);
    if (!outcome.document) return outcome.error;
    if (outcome.document->is_null()) return "it holds null";
    if (!outcome.document->is_array()) return "its top value is not a list";
    return {};
}

std::string CatalogueJson::Write(const Catalogue& catalogue, int indent) {
    json::Json array = json::Json::array();
    for (const auto& pack : catalogue) array.push_back(json::ToJsonValue<json::Json>(pack));
    return json::Dump(array, indent);
}

}  // namespace video
