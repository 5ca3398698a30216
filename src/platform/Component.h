#pragma once
#include <memory>
#include <string>

#include "platform/Handle.h"
#include "platform/Scheduler.h"

namespace platform {

class Container;
class GameObject;
class Transform;
class World;

// Base of every behaviour on a scene object. Hooks run in this order: Inject (when made by a container),
// Awake (the object is active for the first time), OnEnable, Start (before its first Update), Update and
// LateUpdate each frame while enabled, OnDisable, OnDestroy. Timed steps stop when the object is
// deactivated or destroyed.
class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    // Pulls the component's collaborators from the container of the context that made it.
    virtual void Inject(Container&) {}

    [[nodiscard]] GameObject& GetGameObject() const { return *owner_; }
    [[nodiscard]] Transform& GetTransform() const;
    [[nodiscard]] World& GetWorld() const;
    [[nodiscard]] const std::string& Name() const;

    [[nodiscard]] bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    [[nodiscard]] bool IsActiveAndEnabled() const { return enabledState_; }
    [[nodiscard]] bool IsDestroyed() const { return destroyed_; }

    TimedSteps& Steps() { return steps_; }

    // Removes the component at the end of the frame.
    void Destroy();

    template <class T>
    [[nodiscard]] static Handle<T> MakeHandle(T& component) {
        return Handle<T>(std::static_pointer_cast<T>(component.shared_from_this()));
    }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awakened_ = false;
    bool enabledState_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    TimedSteps steps_;
};

}  // namespace platform
