#pragma once
// Random picks, removal and shuffling on lists. The random source is passed in, so a seeded one repeats.

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "platform/Random.h"

namespace framework::ListExtensions {

namespace detail {
template <class T, class A>
int RandomIndex(const std::vector<T, A>& list, platform::Random& random) {
    return random.Range(0, static_cast<int>(list.size()));
}
}  // namespace detail

// None for a missing or empty list; otherwise a uniformly drawn element.
template <class T, class A>
[[nodiscard]] std::optional<T> GetRandomItem(const std::vector<T, A>& list, platform::Random& random) {
    if (list.empty()) return std::nullopt;
    return list[detail::RandomIndex(list, random)];
}
template <class T, class A>
[[nodiscard]] std::optional<T> GetRandomItem(const std::vector<T, A>* list, platform::Random& random) {
    if (!list) return std::nullopt;
    return GetRandomItem(*list, random);
}

// Draws an element, removes the first element equal to it (the drawn one itself when the type has no
// equality) and returns it; none for a missing or empty list.
template <class T, class A>
std::optional<T> RemoveRandomItem(std::vector<T, A>& list, platform::Random& random) {
    if (list.empty()) return std::nullopt;
    auto drawn = list.begin() + detail::RandomIndex(list, random);
    T item = std::move(*drawn);
    if constexpr (std::equality_comparable<T>) {
        // The moved-from slot must not be matched instead of an equal element before it.
        auto first = std::find(list.begin(), drawn, item);
        if (first != drawn) {
            *drawn = std::move(*first);
            drawn = first;
        }
    }
    list.erase(drawn);
    return item;
}
template <class T, class A>
std::optional<T> RemoveRandomItem(std::vector<T, A>* list, platform::Random& random) {
    if (!list) return std::nullopt;
    return RemoveRandomItem(*list, random);
}

// Removes the first element for which the predicate holds; whether one was removed.
template <class T, class A, class Predicate>
    requires std::predicate<Predicate&, const T&>
bool RemoveFirst(std::vector<T, A>& list, Predicate predicate) {
    auto it = std::find_if(list.begin(), list.end(), predicate);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// Fisher-Yates: for n from the count down to 2, swap element n-1 with one drawn from 0..n-1.
template <class T, class A>
void Shuffle(std::vector<T, A>& list, platform::Random& random) {
    for (std::size_t n = list.size(); n > 1; --n) {
        const auto k = static_cast<std::size_t>(random.Range(0, static_cast<int>(n)));
        using std::swap;
        swap(list[k], list[n - 1]);
    }
}

}  // namespace framework::ListExtensions
