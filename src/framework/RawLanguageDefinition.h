#pragma once
#include <array>
#include <string_view>

#include "framework/AbstractLanguageDefinition.h"

namespace framework {

// The device's language against the fixed list of codes that servers know; "en" otherwise.
class RawLanguageDefinition final : public AbstractLanguageDefinition {
public:
    static constexpr std::array<std::string_view, 29> RawLanguages = {
        "ru", "uk", "be", "kk", "en", "en-gb", "en-ca", "ar", "de", "es", "es-mx", "es-cl", "fr", "fr-ca", "hi",
        "id", "it", "ja", "ko", "ms", "pl", "pt", "pt-br", "th", "tr", "vi", "zh", "zh-tw", "he"};

    using AbstractLanguageDefinition::AbstractLanguageDefinition;

    [[nodiscard]] std::string DefaultLanguageCode() const override { return "en"; }
    [[nodiscard]] bool IsLanguageSupported(std::string_view code) const override;
};

}  // namespace framework
