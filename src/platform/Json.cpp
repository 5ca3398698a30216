/*
 * Parses JSON text through one template for both key orders, and writes values back as text. Blank
 * text is turned away first, then text that nests too deep, so the parser never builds a deep
 * document. Parser errors become a message in the outcome; the optional-returning functions drop
 * it.
 */
#include "platform/Json.h"

#include <string>

namespace platform::json {
namespace {

template <class J>
ParseOutcome<J> ParseDocument(std::string_view text) {
    ParseOutcome<J> outcome;
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        outcome.error = "empty";
        return outcome;
    }
    if (NestsDeeperThan(text)) {
        outcome.error = "nested deeper than " + std::to_string(kMaxNestingDepth) + " levels";
        return outcome;
    }
    try {
        outcome.document = J::parse(text.data(), text.data() + text.size(), nullptr, /*allow_exceptions=*/true,
                                    /*ignore_comments=*/true);
    } catch (const typename J::exception& error) {
        // The message quotes the token it stopped at, which hostile text can make as long as the file.
        constexpr std::size_t kMaxMessage = 160;
        outcome.error = error.what();
        if (outcome.error.size() > kMaxMessage) outcome.error = outcome.error.substr(0, kMaxMessage) + "...";
    }
    return outcome;
}

}  // namespace

// Counts openers and closers without matching their kinds. With a limit of 1, "[[1]]" reaches
// depth 2 at the second bracket and stops there.
bool NestsDeeperThan(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so an escaped quote does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        // Comments are allowed, and brackets in them open nothing.
        if (c == '/' && i + 1 < text.size() && (text[i + 1] == '/' || text[i + 1] == '*')) {
            const bool line = text[i + 1] == '/';
            const auto end = text.find(line ? "\n" : "*/", i + 2);
            // An unclosed comment swallows the rest of the text, so nothing more can open.
            if (end == std::string_view::npos) return false;
            // Lands on the comment's last character; the loop's own step then moves past it.
            i = end + (line ? 0 : 1);
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                if (++depth > maxDepth) return true;
                break;
            case ']':
            case '}':
                // Stays at zero on stray closers, which could otherwise offset later openers:
                // "]][[" must count as 2, not 0.
                if (depth > 0) --depth;
                break;
            default:
                break;
        }
    }
    return false;
}

ParseOutcome<Json> ParseJsonOrError(std::string_view text) { return ParseDocument<Json>(text); }

ParseOutcome<OrderedJson> ParseOrderedJsonOrError(std::string_view text) { return ParseDocument<OrderedJson>(text); }

std::optional<Json> ParseJson(std::string_view text) { return ParseDocument<Json>(text).document; }

std::optional<OrderedJson> ParseOrderedJson(std::string_view text) { return ParseDocument<OrderedJson>(text).document; }

std::string Dump(const Json& value, int indent) { return value.dump(indent, ' ', false, Json::error_handler_t::replace); }

std::string Dump(const OrderedJson& value, int indent) {
    return value.dump(indent, ' ', false, OrderedJson::error_handler_t::replace);
}

double FloatForJson(float value) {
    // Infinity and NaN have no decimal digits to go through.
    if (!std::isfinite(value)) return static_cast<double>(value);
    char buffer[32];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = static_cast<double>(value);
    // Reading the digits as a double drops the float's widening noise: 0.1f cast directly would be
    // 0.10000000149011612.
    std::from_chars(buffer, written.ptr, shortest);
    return shortest;
}

}  // namespace platform::json
