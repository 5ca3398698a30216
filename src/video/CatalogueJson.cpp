/*
 * Converts between catalogue text and records through the platform's JSON layer. Read parses and
 * leaves the mapping to FromDocument, Write goes the other way, and WhyNotACatalogue parses the
 * text again to word the reason for a refusal.
 */
#include "video/CatalogueJson.h"

namespace video {

namespace json = platform::json;

std::optional<Catalogue> CatalogueJson::FromDocument(const json::Json& document) {
    if (!document.is_array()) return std::nullopt;
    Catalogue catalogue;
    catalogue.reserve(document.size());
    for (const auto& element : document) {
        // Pushed whatever ReadValue could make of the element, so a list of three gives three
        // packs, in the same order.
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
