#pragma once
// A component of which the app keeps one, across scene changes. Asking for the instance makes it, on a new
// object named "~" and the type's name, unless one exists already or one was destroyed before (after which
// none is made again). A second copy that wakes while one is remembered destroys its own object.
//
// Only the remembered instance, when it goes, clears the memory and marks the class destroyed: the
// copy that destroys itself at wake-up must not make the real instance unreachable.

#include <string>

#include "platform/Component.h"
#include "platform/Container.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/TypeName.h"
#include "platform/World.h"

namespace framework {

namespace detail {
// Remembers `self` as the instance, or destroys its object when another instance is remembered.
template <class T>
bool ClaimInstance(platform::Handle<T>& instance, T& self) {
    if (auto* existing = instance.Get(); existing && existing != &self) {
        self.GetGameObject().Destroy();
        return false;
    }
    instance = platform::Component::MakeHandle(self);
    return true;
}
}  // namespace detail

template <class T>
class SingletonComponent : public platform::Component {
public:
    // The remembered instance, made through the world's project container when there is none yet.
    static T* Instance(platform::World& world) {
        if (auto* existing = _instance.Get()) return existing;
        if (_isDestroyed) return nullptr;
        auto& made = world.ProjectContainer().InstantiateComponentOnNewGameObject<T>("~" + platform::ShortTypeName(platform::TypeName<T>()));
        return _instance.Get() ? _instance.Get() : &made;
    }
    // The remembered instance, or none; makes nothing.
    static T* Existing() { return _instance.Get(); }
    template <class Wanted>
    static Wanted* GetInstanceAs(platform::World& world) {
        return dynamic_cast<Wanted*>(Instance(world));
    }
    [[nodiscard]] static bool IsDestroyed() { return _isDestroyed; }

    void Inject(platform::Container& container) override { _container = &container; }

protected:
    void Awake() override {
        if (!detail::ClaimInstance(_instance, static_cast<T&>(*this))) return;
        GetWorld().DontDestroyOnLoad(GetGameObject());
        OnAwake();
    }
    void OnDestroy() override {
        if (_instance.Get() != this) return;
        _instance = {};
        _isDestroyed = true;
        OnReleaseResource();
    }

    virtual void OnAwake() {}
    virtual void OnReleaseResource() {}

    // The container that made it, when one did.
    platform::Container* _container = nullptr;

private:
    static inline platform::Handle<T> _instance;
    static inline bool _isDestroyed = false;
};

// The controller of one scene, reachable while its scene lives. A second one in the scene destroys its own
// object; only the remembered one clears the memory when it goes.
template <class T>
class SceneController : public platform::Component {
public:
    static T* Instance() { return _instance.Get(); }

protected:
    void Awake() override {
        if (detail::ClaimInstance(_instance, static_cast<T&>(*this))) OnAwake();
    }
    void OnDestroy() override {
        if (_instance.Get() != this) return;
        _instance = {};
        OnReleaseResource();
    }

    virtual void OnAwake() {}
    virtual void OnReleaseResource() {}

private:
    static inline platform::Handle<T> _instance;
};

}  // namespace framework
