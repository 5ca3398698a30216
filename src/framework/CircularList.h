#pragma once
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace framework {

// A list with a cursor that wraps round at both ends.
template <class T>
class CircularList {
public:
    CircularList() = default;
    explicit CircularList(std::vector<T> items) : _list(std::move(items)) {}
    CircularList(std::initializer_list<T> items) : _list(items) {}

    // None (null) while the list is empty.
    [[nodiscard]] T* GetCurrent() { return _list.empty() ? nullptr : &_list[_index]; }
    [[nodiscard]] const T* GetCurrent() const { return _list.empty() ? nullptr : &_list[_index]; }
    T* GetNext() {
        if (!_list.empty()) _index = (_index + 1) % _list.size();
        return GetCurrent();
    }
    T* GetPrevios() {
        if (!_list.empty()) _index = (_index + _list.size() - 1) % _list.size();
        return GetCurrent();
    }

    [[nodiscard]] std::size_t Index() const { return _index; }
    // Wrapped into the list; 0 while it is empty.
    void SetIndex(std::size_t index) { _index = _list.empty() ? 0 : index % _list.size(); }

    [[nodiscard]] std::size_t Count() const { return _list.size(); }
    [[nodiscard]] bool Empty() const { return _list.empty(); }
    T& operator[](std::size_t i) { return _list[i]; }
    const T& operator[](std::size_t i) const { return _list[i]; }
    auto begin() { return _list.begin(); }
    auto end() { return _list.end(); }
    auto begin() const { return _list.begin(); }
    auto end() const { return _list.end(); }

    void Add(T item) { _list.push_back(std::move(item)); }
    // Before position `at` (the end when past it). The cursor stays on the element it was on.
    void Insert(std::size_t at, T item) {
        at = std::min(at, _list.size());
        const bool shifts = !_list.empty() && at <= _index;
        _list.insert(_list.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
        if (shifts) ++_index;
    }
    // False when `at` is past the end. The cursor stays on its element, or moves to the next one when
    // its own element goes.
    bool RemoveAt(std::size_t at) {
        if (at >= _list.size()) return false;
        _list.erase(_list.begin() + static_cast<std::ptrdiff_t>(at));
        if (at < _index) --_index;
        if (_index >= _list.size()) _index = 0;
        return true;
    }
    bool Remove(const T& item) {
        for (std::size_t i = 0; i < _list.size(); ++i)
            if (_list[i] == item) return RemoveAt(i);
        return false;
    }
    void Clear() {
        _list.clear();
        _index = 0;
    }

private:
    std::vector<T> _list;
    std::size_t _index = 0;
};

}  // namespace framework
