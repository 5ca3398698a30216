/*
 * Turns cell text into numbers, trimming it first and giving 0 for a missing cell or text that is
 * not wholly a number.
 */
#include "framework/GSImporterCellExtension.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace framework::gsimporter {

namespace {

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

template <class T>
T Parse(const Cell* cell) {
    if (!cell) return 0;
    std::string_view text = Trimmed(cell->v);
    // from_chars rejects a leading plus, so "+5" is read as "5"; "+-5" keeps its plus and gives 0.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests matter: "12abc" parses as 12 but stops early, and an out-of-range number sets
    // error.
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

}  // namespace

bool GSImporterCellExtension::IsNullOrEmpty(const Cell* cell) { return !cell || cell->v.empty(); }

int GSImporterCellExtension::GetAsInt(const Cell* cell) { return Parse<int>(cell); }

float GSImporterCellExtension::GetAsFloat(const Cell* cell) {
    const float value = Parse<float>(cell);
    // from_chars accepts "inf" and "nan" for a float, so these are turned into 0 here.
    return std::isfinite(value) ? value : 0.0f;
}

}  // namespace framework::gsimporter
