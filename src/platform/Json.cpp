#include "platform/Json.h"

namespace platform::json {
namespace {

template <class J>
std::optional<J> ParseDocument(std::string_view text) {
    J document = J::parse(text.data(), text.data() + text.size(), nullptr, /*allow_exceptions=*/false,
                          /*ignore_comments=*/true);
    if (document.is_discarded()) return std::nullopt;
    return document;
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text) { return ParseDocument<Json>(text); }

std::optional<OrderedJson> ParseOrderedJson(std::string_view text) { return ParseDocument<OrderedJson>(text); }

std::string Dump(const Json& value, int indent) { return value.dump(indent, ' ', false, Json::error_handler_t::replace); }

std::string Dump(const OrderedJson& value, int indent) {
    return value.dump(indent, ' ', false, OrderedJson::error_handler_t::replace);
}

double FloatForJson(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char buffer[32];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = static_cast<double>(value);
    std::from_chars(buffer, written.ptr, shortest);
    return shortest;
}

}  // namespace platform::json
