#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Transform.h"

namespace platform {

class Scene;
class World;

// A named node of a scene: transform, active flag, layer, children and components. Roots are owned by their
// scene (or by the world when they outlive scene changes); children by their parent.
class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    GameObject(World& world, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    [[nodiscard]] const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] Transform& GetTransform() { return transform_; }
    [[nodiscard]] const Transform& GetTransform() const { return transform_; }
    [[nodiscard]] World& GetWorld() const { return *world_; }
    [[nodiscard]] Scene* GetScene() const { return scene_; }
    [[nodiscard]] Handle<GameObject> GetHandle() { return Handle<GameObject>(shared_from_this()); }

    [[nodiscard]] bool ActiveSelf() const { return activeSelf_; }
    [[nodiscard]] bool ActiveInHierarchy() const;
    void SetActive(bool active);
    [[nodiscard]] int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    [[nodiscard]] bool IsDestroyed() const { return destroyed_; }
    // Destroys the object and its children at the end of the frame.
    void Destroy();

    // Hierarchy.
    [[nodiscard]] GameObject* Parent() const { return parent_; }
    [[nodiscard]] const std::vector<std::shared_ptr<GameObject>>& Children() const { return children_; }
    [[nodiscard]] std::size_t ChildCount() const { return children_.size(); }
    [[nodiscard]] GameObject* Child(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    // Moves the object under `parent` (none: a root of the parent's scene, or of the current one).
    void SetParent(GameObject* parent, bool keepWorldPosition = false);
    // A new child, made live like its parent.
    GameObject& CreateChild(std::string name);
    // A descendant by its path of names ("Window/Tabs/Tab1").
    [[nodiscard]] GameObject* Find(std::string_view path) const;
    [[nodiscard]] std::string Path() const;

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(component);
        WakeComponent(ref);
        return ref;
    }
    // Adds without running any hook; the caller injects and then calls WakeComponent.
    template <class T, class... Args>
    T& AddComponentDormant(Args&&... args) {
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(component);
        return ref;
    }
    void WakeComponent(Component& component);

    template <class T>
    [[nodiscard]] T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        return out;
    }
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    [[nodiscard]] const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }

    // Engine-side: objects are built dormant (no hooks) and made live once injected.
    [[nodiscard]] bool IsLive() const { return live_; }
    void MakeLive();
    void SendApplicationPause(bool paused);

private:
    friend class World;
    friend class Container;
    friend class Scene;
    friend class Component;
    void Attach(const std::shared_ptr<Component>& component);
    void RefreshState();
    void RefreshComponent(Component& component, bool objectActive);
    void SetSceneRecursive(Scene* scene);
    void DestroyNow();
    std::shared_ptr<GameObject> DetachFromParent();

    World* world_;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::string name_;
    Transform transform_;
    bool activeSelf_ = true;
    bool live_ = false;
    bool destroyed_ = false;
    int layer_ = 0;
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
};

}  // namespace platform
