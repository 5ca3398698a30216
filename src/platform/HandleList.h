/*
 * Turns lists of raw pointers into handles that do not own their objects, and back into pointers
 * to those that still exist.
 */
#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"

namespace platform {

// Handles of the components a scene names; missing ones are skipped.
template <class T>
[[nodiscard]] std::vector<Handle<T>> HandlesOf(const std::vector<T*>& components) {
    // The result can be shorter than the input: a, null, b gives two handles, so positions need
    // not match.
    std::vector<Handle<T>> out;
    for (auto* component : components)
        if (component) out.push_back(Component::MakeHandle(*component));
    return out;
}

[[nodiscard]] inline std::vector<Handle<GameObject>> HandlesOf(const std::vector<GameObject*>& objects) {
    std::vector<Handle<GameObject>> out;
    for (auto* object : objects)
        if (object) out.push_back(object->GetHandle());
    return out;
}

inline void SetActiveAll(const std::vector<Handle<GameObject>>& objects, bool active) {
    // Each handle is read at its turn, so an object freed by an earlier one's hooks is passed
    // over.
    for (const auto& handle : objects)
        if (auto* object = handle.Get()) object->SetActive(active);
}

// The components still alive, in order.
template <class T>
[[nodiscard]] std::vector<T*> Alive(const std::vector<Handle<T>>& handles) {
    // These pointers own nothing, so take them afresh rather than keeping them across frames.
    std::vector<T*> out;
    for (const auto& handle : handles)
        if (auto* component = handle.Get()) out.push_back(component);
    return out;
}

}  // namespace platform
