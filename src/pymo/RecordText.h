#pragma once
// Reading a record from the text of a server answer, a cache file or a shipped resource.

#include <optional>
#include <string>
#include <string_view>

#include "platform/Json.h"

namespace pymo {

// Texts nested deeper than this are refused before they are parsed: the parser and the readers descend
// one level per array or object, and a hostile answer could nest them until the stack runs out.
inline constexpr int kMaxJsonNesting = 64;

// Whether the text opens more than `limit` arrays and objects inside one another (strings are skipped).
[[nodiscard]] bool NestsDeeperThan(std::string_view text, int limit);

template <class T>
struct RecordReading {
    std::optional<T> record;
    std::string problem;  // why there is no record: empty, too deep, not JSON, null, not an object
};

// A text that holds no record (empty, null, nested too deeply, not JSON, not an object) gives none and
// says why.
template <class T>
[[nodiscard]] RecordReading<T> ReadRecordText(std::string_view text) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return {std::nullopt, "the text is empty"};
    if (NestsDeeperThan(text, kMaxJsonNesting))
        return {std::nullopt, "the text nests deeper than " + std::to_string(kMaxJsonNesting) + " levels"};
    auto document = platform::json::ParseJson(text);
    if (!document) return {std::nullopt, "the text is not JSON"};
    if (document->is_null()) return {std::nullopt, "the text is null"};
    if (!document->is_object()) return {std::nullopt, "the text holds no object"};
    T record{};
    platform::json::ReadValue(*document, record);
    return {std::move(record), {}};
}

}  // namespace pymo
