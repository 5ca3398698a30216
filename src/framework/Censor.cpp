#include "framework/Censor.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/CensorDictionary.h"

namespace framework {

namespace {

struct CodeFree {
    void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
using Pattern = std::unique_ptr<pcre2_code, CodeFree>;

Pattern Compile(const std::string& pattern) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), PCRE2_UTF | PCRE2_CASELESS | PCRE2_UCP,
                                     &error, &offset, nullptr);
    // The lists are the program's own: a pattern that does not compile is a mistake in them.
    if (!code) throw std::logic_error("word filter pattern does not compile at " + std::to_string(offset) + ": " + pattern);
    return Pattern(code);
}

// One pattern per root: the root at the start, bare or after any prefix. It answers as testing "^" + root
// and then "^" + prefix + root for each prefix would.
const std::vector<Pattern>& Patterns() {
    static const std::vector<Pattern> patterns = [] {
        std::string prefixes;
        for (const auto& prefix : CensorDictionary::Pretex()) prefixes += (prefixes.empty() ? "" : "|") + std::string("(?:") + prefix + ")";
        std::vector<Pattern> out;
        for (const auto& root : CensorDictionary::Badwords()) out.push_back(Compile("^(?:" + prefixes + ")?" + root));
        return out;
    }();
    return patterns;
}

}  // namespace

bool Censor::ContainsObsceneLanguage(std::string_view text) {
    // One pair of offsets is enough: only whether a pattern matches counts.
    std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> match(pcre2_match_data_create(1, nullptr), pcre2_match_data_free);
    if (!match) return false;
    for (const auto& pattern : Patterns()) {
        const int result = pcre2_match(pattern.get(), reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0, match.get(), nullptr);
        if (result >= 0) return true;
        // Text that is not UTF-8 matches nothing, and every further pattern would say the same.
        if (result != PCRE2_ERROR_NOMATCH) return false;
    }
    return false;
}

}  // namespace framework
