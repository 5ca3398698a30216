#pragma once
// Lenient mapping of records to and from JSON.
//
// A record is mapped by two functions in its own namespace (found by argument-dependent lookup):
//
//   void ReadJson(const platform::json::Json& j, Episode& e) {
//       platform::json::Read(j, "Id", e.Id);
//       platform::json::Read(j, "Kind", e.Kind);       // enum: by name or by number
//       platform::json::Read(j, "Seasons", e.Seasons); // list of records
//   }
//   void WriteJson(platform::json::Json& j, const Episode& e) {
//       platform::json::Write(j, "Id", e.Id);
//       platform::json::Write(j, "Kind", e.Kind);      // written as its member name
//       platform::json::Write(j, "Seasons", e.Seasons);
//   }
//
// A record may instead list its members once, for reading and writing alike:
//
//   template <platform::json::RecordOf<Episode> R, class Field>
//   void JsonFields(R& e, Field&& field) {
//       field("Id", e.Id);
//       field("Kind", e.Kind);
//   }
//
// Reading never throws and never rejects a record: a key that is missing, null or holds a value of the wrong
// type leaves the member as it was (its default); keys the record does not name are ignored. Members may be
// bool, integers, floats, std::string, enums, std::optional, std::vector (whose elements held by
// std::shared_ptr are never null: an element of the wrong kind is a default record), string-keyed std::map /
// std::unordered_map, a std::vector of (key, value) pairs for maps whose order matters, nested records, or a
// raw Json value. Records that must keep the document's key order take OrderedJson in both functions.
//
// A std::shared_ptr<Base> member may hold a value of a type derived from Base: where the value's actual type
// differs from Base, a "$type" member naming it is written, and honoured on reading, for the types listed for
// Base only (specialise Subtypes<Base>, below). A name in the data that lists no type of the app is never
// made: the value is read as a Base. A null member reads as no object.

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <functional>
#include <map>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/EnumNames.h"

namespace platform::json {

using Json = nlohmann::json;
// Keeps object keys in document (and writing) order.
using OrderedJson = nlohmann::ordered_json;

template <class J>
concept JsonDocument = std::same_as<J, Json> || std::same_as<J, OrderedJson>;

// Every reader of the app refuses documents nested deeper than this: its records nest a few levels, and a
// hostile file of nested arrays would otherwise exhaust the stack in any walk that recurses.
inline constexpr int kMaxNestingDepth = 64;

// Whether `text` opens more than `maxDepth` arrays or objects at once (brackets inside strings do not count).
// One pass without recursion, so it is safe on any input; malformed text counts as far as it goes.
[[nodiscard]] bool NestsDeeperThan(std::string_view text, int maxDepth = kMaxNestingDepth);

// A parsed document, or why the text is none: "empty", "nested deeper than 64 levels" or the parser's own
// message (which says where the text stops being JSON).
template <class J>
struct ParseOutcome {
    std::optional<J> document;
    std::string error;
};
[[nodiscard]] ParseOutcome<Json> ParseJsonOrError(std::string_view text);
[[nodiscard]] ParseOutcome<OrderedJson> ParseOrderedJsonOrError(std::string_view text);

// None when the text is not JSON or nests too deep. Comments are allowed, as hand-edited resources carry them.
[[nodiscard]] std::optional<Json> ParseJson(std::string_view text);
[[nodiscard]] std::optional<OrderedJson> ParseOrderedJson(std::string_view text);

// indent < 0 gives one line. Text that is not valid UTF-8 is written with replacement characters rather
// than failing the whole document.
[[nodiscard]] std::string Dump(const Json& value, int indent = -1);
[[nodiscard]] std::string Dump(const OrderedJson& value, int indent = -1);

// The double nearest to the float's shortest decimal form, so 0.1f is written "0.1" and reads back as 0.1f.
[[nodiscard]] double FloatForJson(float value);

template <JsonDocument J = Json>
[[nodiscard]] std::optional<J> Parse(std::string_view text) {
    if constexpr (std::same_as<J, Json>)
        return ParseJson(text);
    else
        return ParseOrderedJson(text);
}

// The derived types of Base that records may hold, each under the name that "$type" gives it:
//   template <> struct platform::json::Subtypes<Shape> {
//       static const SubtypeList<Shape>& List() {
//           static const auto list = SubtypeList<Shape>().Add<Circle>("Circle").Add<Square>("Square");
//           return list;
//       }
//   };
template <class Base>
struct Subtypes;

template <class Base>
concept HasSubtypes = requires { Subtypes<Base>::List(); };

inline constexpr std::string_view kTypeMember = "$type";

template <class Base>
class SubtypeList {
public:
    struct Entry {
        std::string name;
        std::type_index type;
        std::function<std::shared_ptr<Base>(const Json&)> read;
        std::function<Json(const Base&)> write;
    };

    template <class Derived>
        requires std::derived_from<Derived, Base>
    SubtypeList Add(std::string name) &&;

    [[nodiscard]] const Entry* Named(std::string_view name) const {
        for (const auto& entry : entries_)
            if (entry.name == name) return &entry;
        return nullptr;
    }
    [[nodiscard]] const Entry* Of(const Base& value) const {
        for (const auto& entry : entries_)
            if (entry.type == std::type_index(typeid(value))) return &entry;
        return nullptr;
    }

private:
    std::vector<Entry> entries_;
};

template <JsonDocument J, class T>
bool Read(const J& j, std::string_view key, T& out);
template <JsonDocument J, class T>
void Write(J& j, std::string_view key, const T& value);

template <class R, class T>
concept RecordOf = std::same_as<std::remove_const_t<R>, T>;

namespace detail {
struct FieldProbe {
    template <class V>
    void operator()(std::string_view, V&&) const {}
};
}  // namespace detail

template <class T>
concept FieldListed = requires(T& record, const T& constRecord) {
    JsonFields(record, detail::FieldProbe{});
    JsonFields(constRecord, detail::FieldProbe{});
};

template <class T, class J>
concept ReadableRecord = requires(const J& j, T& record) { ReadJson(j, record); };

template <class T, class J>
concept WritableRecord = requires(J& j, const T& record) { WriteJson(j, record); };

namespace detail {

template <class T>
inline constexpr bool kIsOptional = false;
template <class T>
inline constexpr bool kIsOptional<std::optional<T>> = true;

template <class T>
inline constexpr bool kIsVector = false;
template <class T, class A>
inline constexpr bool kIsVector<std::vector<T, A>> = true;

template <class T>
inline constexpr bool kIsSharedPtr = false;
template <class T>
inline constexpr bool kIsSharedPtr<std::shared_ptr<T>> = true;

// A list of (key, value) pairs stands for an object whose key order matters.
template <class T>
inline constexpr bool kIsKeyValueList = false;
template <class T, class A>
inline constexpr bool kIsKeyValueList<std::vector<std::pair<std::string, T>, A>> = true;

template <class T>
inline constexpr bool kIsStringMap = false;
template <class T, class C, class A>
inline constexpr bool kIsStringMap<std::map<std::string, T, C, A>> = true;
template <class T, class H, class E, class A>
inline constexpr bool kIsStringMap<std::unordered_map<std::string, T, H, E, A>> = true;

template <class>
inline constexpr bool kAlwaysFalse = false;

// Integers only when the number fits: a too large value is the wrong type, not a wrapped one.
template <std::integral T, JsonDocument J>
bool ReadInteger(const J& v, T& out) {
    if (v.is_number_unsigned()) {
        auto n = v.template get<std::uint64_t>();
        if (!std::in_range<T>(n)) return false;
        out = static_cast<T>(n);
        return true;
    }
    if (v.is_number_integer()) {
        auto n = v.template get<std::int64_t>();
        if (!std::in_range<T>(n)) return false;
        out = static_cast<T>(n);
        return true;
    }
    if (v.is_number_float()) {
        // 3.0 is the integer 3 (writers differ on how they spell whole numbers); 3.5 is not an integer.
        double d = v.template get<double>();
        if (!std::isfinite(d) || std::trunc(d) != d) return false;
        if (d < static_cast<double>(std::numeric_limits<T>::min()) ||
            d >= std::ldexp(1.0, std::numeric_limits<T>::digits))
            return false;
        out = static_cast<T>(d);
        return true;
    }
    return false;
}

template <class E, JsonDocument J>
    requires std::is_enum_v<E>
bool ReadEnum(const J& v, E& out) {
    if (v.is_string()) {
        if constexpr (NamedEnum<E>) {
            // A name that is no member (a newer writer's, a typo) gives member 0 rather than failing.
            auto member = EnumFromName<E>(v.template get_ref<const std::string&>());
            out = member ? *member : static_cast<E>(0);
            return true;
        } else {
            return false;
        }
    }
    std::underlying_type_t<E> number{};
    if (!ReadInteger(v, number)) return false;
    out = static_cast<E>(number);
    return true;
}

}  // namespace detail

// Reads one JSON value into `out`; false (and `out` untouched) when the value does not fit its type.
template <JsonDocument J, class T>
bool ReadValue(const J& v, T& out) {
    if constexpr (std::same_as<T, J>) {
        out = v;
        return true;
    } else if constexpr (std::same_as<T, bool>) {
        if (!v.is_boolean()) return false;
        out = v.template get<bool>();
        return true;
    } else if constexpr (std::integral<T>) {
        return detail::ReadInteger(v, out);
    } else if constexpr (std::floating_point<T>) {
        if (!v.is_number()) return false;
        out = static_cast<T>(v.template get<double>());
        return true;
    } else if constexpr (std::same_as<T, std::string>) {
        if (!v.is_string()) return false;
        out = v.template get_ref<const std::string&>();
        return true;
    } else if constexpr (std::same_as<T, std::pmr::string>) {
        // Kept in the storage `out` already has.
        if (!v.is_string()) return false;
        out.assign(v.template get_ref<const std::string&>());
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        return detail::ReadEnum(v, out);
    } else if constexpr (detail::kIsOptional<T>) {
        if (v.is_null()) {
            out.reset();
            return true;
        }
        typename T::value_type item{};
        if (!ReadValue(v, item)) return false;
        out = std::move(item);
        return true;
    } else if constexpr (detail::kIsSharedPtr<T>) {
        using Base = typename T::element_type;
        if (v.is_null()) {
            out.reset();
            return true;
        }
        if (!v.is_object()) return false;
        if constexpr (HasSubtypes<Base> && std::same_as<J, Json>) {
            if (auto type = v.find(kTypeMember); type != v.end() && type->is_string())
                if (const auto* entry = Subtypes<Base>::List().Named(type->template get_ref<const std::string&>())) {
                    out = entry->read(v);
                    return true;
                }
        }
        auto value = std::make_shared<Base>();
        ReadValue(v, *value);
        out = std::move(value);
        return true;
    } else if constexpr (detail::kIsKeyValueList<T>) {
        if (!v.is_object()) return false;
        T items;
        items.reserve(v.size());
        for (auto it = v.begin(); it != v.end(); ++it) {
            typename T::value_type::second_type item{};
            ReadValue(it.value(), item);
            items.emplace_back(it.key(), std::move(item));
        }
        out = std::move(items);
        return true;
    } else if constexpr (detail::kIsVector<T>) {
        if (!v.is_array()) return false;
        T items;
        items.reserve(v.size());
        for (const auto& element : v) {
            // An element of the wrong type stays at its default, so positions keep their meaning.
            typename T::value_type item{};
            ReadValue(element, item);
            if constexpr (detail::kIsSharedPtr<typename T::value_type>)
                if (!item) item = std::make_shared<typename T::value_type::element_type>();
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    } else if constexpr (detail::kIsStringMap<T>) {
        if (!v.is_object()) return false;
        T items;
        for (auto it = v.begin(); it != v.end(); ++it) {
            typename T::mapped_type item{};
            ReadValue(it.value(), item);
            items.insert_or_assign(it.key(), std::move(item));
        }
        out = std::move(items);
        return true;
    } else if constexpr (ReadableRecord<T, J>) {
        if (!v.is_object()) return false;
        ReadJson(v, out);
        return true;
    } else if constexpr (FieldListed<T>) {
        if (!v.is_object()) return false;
        JsonFields(out, [&v](std::string_view key, auto& member) { Read(v, key, member); });
        return true;
    } else {
        static_assert(detail::kAlwaysFalse<T>, "no JSON mapping for this type: give it ReadJson(const J&, T&)");
    }
}

// Reads the member `key` of the object `j`; whether it was taken.
template <JsonDocument J, class T>
bool Read(const J& j, std::string_view key, T& out) {
    if (!j.is_object()) return false;
    auto it = j.find(key);
    if (it == j.end()) return false;
    return ReadValue(*it, out);
}

template <JsonDocument J, class T>
[[nodiscard]] J ToJsonValue(const T& value) {
    if constexpr (std::same_as<T, J>) {
        return value;
    } else if constexpr (std::same_as<T, bool> || std::integral<T> || std::same_as<T, std::string>) {
        return J(value);
    } else if constexpr (std::convertible_to<const T&, std::string_view>) {
        return J(std::string(std::string_view(value)));
    } else if constexpr (std::same_as<T, float>) {
        return J(FloatForJson(value));
    } else if constexpr (std::floating_point<T>) {
        return J(static_cast<double>(value));
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (NamedEnum<T>) {
            if (auto name = EnumName(value)) return J(std::string(*name));
        }
        return J(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (detail::kIsOptional<T>) {
        if (!value) return J(nullptr);
        return ToJsonValue<J>(*value);
    } else if constexpr (detail::kIsSharedPtr<T>) {
        using Base = typename T::element_type;
        if (!value) return J(nullptr);
        if constexpr (HasSubtypes<Base> && std::same_as<J, Json>) {
            if (typeid(*value) != typeid(Base))
                if (const auto* entry = Subtypes<Base>::List().Of(*value)) {
                    J object = entry->write(*value);
                    object[std::string(kTypeMember)] = entry->name;
                    return object;
                }
        }
        return ToJsonValue<J>(static_cast<const Base&>(*value));
    } else if constexpr (detail::kIsKeyValueList<T> || detail::kIsStringMap<T>) {
        J object = J::object();
        for (const auto& [key, item] : value) object[key] = ToJsonValue<J>(item);
        return object;
    } else if constexpr (detail::kIsVector<T>) {
        J array = J::array();
        for (const auto& item : value) array.push_back(ToJsonValue<J, typename T::value_type>(item));
        return array;
    } else if constexpr (WritableRecord<T, J>) {
        J object = J::object();
        WriteJson(object, value);
        return object;
    } else if constexpr (FieldListed<T>) {
        J object = J::object();
        JsonFields(value, [&object](std::string_view key, const auto& member) { Write(object, key, member); });
        return object;
    } else {
        static_assert(detail::kAlwaysFalse<T>, "no JSON mapping for this type: give it WriteJson(J&, const T&)");
    }
}

// Sets the member `key` of `j` (a null `j` becomes an object).
template <JsonDocument J, class T>
void Write(J& j, std::string_view key, const T& value) {
    j[std::string(key)] = ToJsonValue<J>(value);
}

template <class Base>
template <class Derived>
    requires std::derived_from<Derived, Base>
SubtypeList<Base> SubtypeList<Base>::Add(std::string name) && {
    entries_.push_back(Entry{std::move(name), std::type_index(typeid(Derived)),
                             [](const Json& j) -> std::shared_ptr<Base> {
                                 auto value = std::make_shared<Derived>();
                                 ReadValue(j, *value);
                                 return value;
                             },
                             [](const Base& value) { return ToJsonValue<Json>(static_cast<const Derived&>(value)); }});
    return std::move(*this);
}

// A whole document as T, or why there is none: the text is not JSON, is null, or its top value does not fit T.
template <class T, JsonDocument J = Json>
[[nodiscard]] ParseOutcome<T> FromTextOrError(std::string_view text) {
    ParseOutcome<J> parsed;
    if constexpr (std::same_as<J, Json>)
        parsed = ParseJsonOrError(text);
    else
        parsed = ParseOrderedJsonOrError(text);
    ParseOutcome<T> outcome;
    if (!parsed.document) {
        outcome.error = std::move(parsed.error);
    } else if (parsed.document->is_null()) {
        outcome.error = "it holds null";
    } else {
        T value{};
        if (ReadValue(*parsed.document, value))
            outcome.document = std::move(value);
        else
            outcome.error = "its top value is of another kind";
    }
    return outcome;
}

// A whole document: none when the text is not JSON, is null, or its top value does not fit T.
template <class T, JsonDocument J = Json>
[[nodiscard]] std::optional<T> FromText(std::string_view text) {
    return FromTextOrError<T, J>(text).document;
}

template <JsonDocument J = Json, class T>
[[nodiscard]] std::string ToText(const T& value, int indent = -1) {
    return Dump(ToJsonValue<J>(value), indent);
}

}  // namespace platform::json
