/*
 * Matches the code exactly, letter case included, so "en-gb" is found but "en-GB" is not.
 */
#include "framework/RawLanguageDefinition.h"

#include <algorithm>

namespace framework {

bool RawLanguageDefinition::IsLanguageSupported(std::string_view code) const {
    return std::find(RawLanguages.begin(), RawLanguages.end(), code) != RawLanguages.end();
}

}  // namespace framework
