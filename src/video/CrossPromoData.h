#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Json.h"

namespace video {

// One promoted app of "CrossPromoConfig.json".
struct CrossPromoGame {
    std::string Id;  // pseudo-episode id, preview file name, part of the "Transition" preference key
    std::string LinkAppstore;
    std::string LinkGooglePlay;  // the store's package id; empty: never shown
    std::uint64_t Preview512Size = 0;
    std::uint64_t Preview256Size = 0;
    std::uint64_t Preview32Size = 0;
    bool DevBuildOnly = false;
    // Language code -> name, in document order: the first member is the fallback.
    std::vector<std::pair<std::string, std::string>> NameText;

    // The name for `code`, else the first member's, else "".
    [[nodiscard]] std::string NameFor(std::string_view code) const;
};

// The record of "CrossPromoConfig.json".
struct CrossPromoData {
    std::vector<CrossPromoGame> CrossPromoGames;

    using Log = std::function<void(std::string_view)>;
    // A JSON null or an object without the list gives an empty list; none when the text is not JSON or its
    // top value is another kind. Entries whose Id is not a plain name are dropped (logged).
    [[nodiscard]] static std::optional<CrossPromoData> Parse(std::string_view text, const Log& log);
};

template <platform::json::RecordOf<CrossPromoGame> R, class Field>
void JsonFields(R& g, Field&& field) {
    field("Id", g.Id);
    field("LinkAppstore", g.LinkAppstore);
    field("LinkGooglePlay", g.LinkGooglePlay);
    field("Preview512Size", g.Preview512Size);
    field("Preview256Size", g.Preview256Size);
    field("Preview32Size", g.Preview32Size);
    field("DevBuildOnly", g.DevBuildOnly);
    field("NameText", g.NameText);
}

template <platform::json::RecordOf<CrossPromoData> R, class Field>
void JsonFields(R& data, Field&& field) {
    field("CrossPromoGames", data.CrossPromoGames);
}

}  // namespace video
