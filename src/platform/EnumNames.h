#pragma once
// Names of enum members, for logs, JSON records and scene names.
//
// Specialise EnumTraits<E> with a `members` array of {value, name} pairs:
//   template <> struct platform::EnumTraits<LevelId> {
//       static constexpr EnumMember<LevelId> members[] = {{LevelId::Logo, "Logo"}, ...};
//   };

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform {

template <class E>
struct EnumMember {
    E value;
    std::string_view name;
};

template <class E>
struct EnumTraits;  // no members known unless specialised

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumTraits<E>::members; };

template <NamedEnum E>
[[nodiscard]] std::optional<std::string_view> EnumName(E value) {
    for (const auto& m : EnumTraits<E>::members)
        if (m.value == value) return m.name;
    return std::nullopt;
}

// The member's name, or its number when it has none.
template <NamedEnum E>
[[nodiscard]] std::string EnumToString(E value) {
    if (auto name = EnumName(value)) return std::string(*name);
    return std::to_string(static_cast<long long>(value));
}

template <NamedEnum E>
[[nodiscard]] std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& m : EnumTraits<E>::members)
        if (m.name == name) return m.value;
    return std::nullopt;
}

template <NamedEnum E>
[[nodiscard]] bool IsEnumMember(long long number) {
    for (const auto& m : EnumTraits<E>::members)
        if (static_cast<long long>(m.value) == number) return true;
    return false;
}

// Members in ascending order of their values read as unsigned numbers, so negative members come last.
template <NamedEnum E>
[[nodiscard]] std::vector<E> EnumValues() {
    using U = std::make_unsigned_t<std::underlying_type_t<E>>;
    std::vector<E> values;
    for (const auto& m : EnumTraits<E>::members) values.push_back(m.value);
    std::stable_sort(values.begin(), values.end(), [](E a, E b) { return static_cast<U>(a) < static_cast<U>(b); });
    return values;
}

}  // namespace platform
