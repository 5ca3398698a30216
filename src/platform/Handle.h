#pragma once
#include <memory>

namespace platform {

// A non-owning reference to a scene object or component: reads as none once the object is destroyed.
// Objects are destroyed only at the end of a frame, so a pointer taken from a handle stays valid for the rest
// of the callback that took it.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const std::shared_ptr<T>& object) : ref_(object) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Handle(const Handle<U>& other) : ref_(other.Weak()) {}
    explicit Handle(std::weak_ptr<T> weak) : ref_(std::move(weak)) {}

    [[nodiscard]] T* Get() const { return ref_.lock().get(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return !ref_.expired(); }
    [[nodiscard]] bool Alive() const { return !ref_.expired(); }
    void Reset() { ref_.reset(); }
    [[nodiscard]] const std::weak_ptr<T>& Weak() const { return ref_; }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, std::nullptr_t) { return !a.Alive(); }

private:
    std::weak_ptr<T> ref_;
};

}  // namespace platform
