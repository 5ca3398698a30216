#pragma once
#include <string_view>

namespace pymo {

// The entry of a per-language set ({Default, List}) for a raw language code: the first List entry whose
// LanguageCode equals the code exactly, else Default; null when neither exists. Callers pass the language
// controller's current raw code, read at the moment of the choice.
template <class Set>
[[nodiscard]] const auto* ChooseLocalization(const Set& set, std::string_view languageCode) {
    using Entry = typename decltype(Set::List)::value_type;
    for (const Entry& entry : set.List)
        if (entry.LanguageCode == languageCode) return &entry;
    return set.Default ? &*set.Default : static_cast<const Entry*>(nullptr);
}

}  // namespace pymo
