/*
 * Tells with one overloaded name whether a collection is absent or has no elements; the overloads
 * for holders reduce to the plain size test.
 */
#pragma once
#include <iterator>
#include <memory>
#include <optional>

namespace framework::CollectionExtensions {

// Built-in arrays satisfy this too, but a raw pointer does not, which sends pointers to their own
// overload.
template <class C>
concept SizedCollection = requires(const C& c) { std::size(c); };

template <SizedCollection C>
[[nodiscard]] bool IsNullOrEmpty(const C& collection) {
    return std::size(collection) == 0;
}

// A collection that may be missing: a pointer, an optional or an owning pointer.
template <SizedCollection C>
[[nodiscard]] bool IsNullOrEmpty(const C* collection) {
    // The null test must come first, as it keeps the dereference from running.
    return collection == nullptr || IsNullOrEmpty(*collection);
}
template <SizedCollection C>
[[nodiscard]] bool IsNullOrEmpty(const std::optional<C>& collection) {
    return !collection || IsNullOrEmpty(*collection);
}
template <SizedCollection C>
[[nodiscard]] bool IsNullOrEmpty(const std::shared_ptr<C>& collection) {
    // An empty owner yields a null pointer here, which the pointer overload reports as empty.
    return IsNullOrEmpty(collection.get());
}
template <SizedCollection C, class D>
[[nodiscard]] bool IsNullOrEmpty(const std::unique_ptr<C, D>& collection) {
    return IsNullOrEmpty(collection.get());
}

}  // namespace framework::CollectionExtensions
