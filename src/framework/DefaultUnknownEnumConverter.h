#pragma once
// An enum's JSON form with a fallback: written as the member's name, read by name or by number, and any
// value it cannot read (a name that is no member, another kind of value) read as the member numbered
// `defaultValue`. No record of the app uses it; the records' own enums read unknown names as member 0.

#include <type_traits>

#include "platform/EnumNames.h"
#include "platform/Json.h"

namespace framework {

template <class E>
    requires std::is_enum_v<E>
class DefaultUnknownEnumConverter {
public:
    DefaultUnknownEnumConverter() = default;
    explicit DefaultUnknownEnumConverter(int defaultValue) : _defaultValue(defaultValue) {}

    // Only for an enum whose members have names, and only while the fallback is one of its members.
    [[nodiscard]] bool CanConvert() const {
        if constexpr (platform::NamedEnum<E>)
            return platform::IsEnumMember<E>(_defaultValue);
        else
            return false;
    }

    [[nodiscard]] E ReadJson(const platform::json::Json& value) const {
        if constexpr (platform::NamedEnum<E>) {
            if (value.is_string())
                if (auto member = platform::EnumFromName<E>(value.get_ref<const std::string&>())) return *member;
            std::underlying_type_t<E> number{};
            if (!value.is_string() && platform::json::detail::ReadInteger(value, number)) return static_cast<E>(number);
        }
        return static_cast<E>(_defaultValue);
    }

    [[nodiscard]] platform::json::Json WriteJson(E value) const { return platform::json::ToJsonValue<platform::json::Json>(value); }

private:
    int _defaultValue = 0;
};

}  // namespace framework
