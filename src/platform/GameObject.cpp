/*
 * Keeps a tree of named objects and runs the hooks of their components as objects become live,
 * switch on or off, move or are destroyed. Such changes set flags or links first and then go
 * through RefreshState, which walks the subtree and lets RefreshComponent compare the state each
 * component should have with the one it was last told. Nothing is woken until MakeLive has marked
 * the object. Hooks may change the tree while it is being walked, so the walks use copies of the
 * lists.
 */
#include "platform/GameObject.h"

#include <algorithm>

#include "platform/Scene.h"
#include "platform/World.h"

namespace platform {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshState();
}

void GameObject::Destroy() {
    // Only queued here; the hooks run later, in DestroyNow.
    if (!destroyed_) world_->QueueDestroy(*this);
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

std::shared_ptr<GameObject> GameObject::DetachFromParent() {
    // The list entry may be the last owner, so the returned pointer keeps the object alive until
    // it is placed elsewhere or dropped.
    auto self = shared_from_this();
    auto removeFrom = [&](std::vector<std::shared_ptr<GameObject>>& list) {
        auto it = std::find(list.begin(), list.end(), self);
        if (it == list.end()) return false;
        list.erase(it);
        return true;
    };
    if (parent_) {
        removeFrom(parent_->children_);
        parent_ = nullptr;
    } else if (scene_) {
        removeFrom(scene_->roots_);
    } else {
        removeFrom(world_->lasting_);
    }
    return self;
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
    // A null parent goes on even for a root: one without a scene then moves into the active scene,
    // if there is one.
    if (parent == parent_ && parent) return;
    // The walk starts at the new parent itself, so both the object and its descendants are caught
    // before any link changes.
    for (auto* p = parent; p; p = p->parent_)
        if (p == this) {
            world_->LogError("An object cannot become a child of itself or of its own descendant: " + Path());
            return;
        }
    // Taken before the links change, to be put back once the object is in its new place.
    const Vec3 worldPosition = transform_.Position();
    auto self = DetachFromParent();
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(self);
        SetSceneRecursive(parent->scene_);
    } else {
        Scene* scene = scene_ ? scene_ : world_->ActiveScene();
        SetSceneRecursive(scene);
        if (scene)
            scene->roots_.push_back(self);
        else
            world_->lasting_.push_back(self);
    }
    if (keepWorldPosition) transform_.SetPosition(worldPosition);
    // A dormant object wakes on joining a live parent; otherwise only the active state may have
    // changed with the new ancestors.
    if (parent && parent->live_ && !live_) {
        MakeLive();
    } else {
        RefreshState();
    }
}

GameObject& GameObject::CreateChild(std::string name) {
    auto child = std::make_shared<GameObject>(*world_, std::move(name));
    child->parent_ = this;
    child->scene_ = scene_;
    children_.push_back(child);
    // Parent and scene are set by now, so the hooks see the child in its place.
    if (live_) child->MakeLive();
    return *child;
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    // "Window/Tabs" first looks for Window here, then for Tabs inside it. The first match at each
    // level is final, with no return to a later child of the same name. An empty path gives the
    // object itself.
    while (!path.empty()) {
        auto slash = path.find('/');
        auto segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const GameObject* next = nullptr;
        for (auto& child : current->children_)
            if (child->name_ == segment && !child->destroyed_) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const {
    std::string path = name_;
    for (auto* p = parent_; p; p = p->parent_) path = p->name_ + "/" + path;
    return path;
}

void GameObject::Attach(const std::shared_ptr<Component>& component) {
    component->owner_ = this;
    component->steps_.Bind(world_->GetScheduler());
    components_.push_back(component);
}

void GameObject::WakeComponent(Component& component) {
    // On a dormant object this does nothing; MakeLive reaches the component later.
    if (live_) RefreshComponent(component, live_ && ActiveInHierarchy() && !destroyed_);
}

void GameObject::RefreshComponent(Component& c, bool objectActive) {
    // Awake runs once, when the object is first active, even if the component itself is disabled.
    if (objectActive && !c.awakened_ && !c.destroyed_) {
        c.awakened_ = true;
        c.Awake();
        objectActive = live_ && ActiveInHierarchy() && !destroyed_;  // Awake may switch the object off
    }
    const bool want = objectActive && c.enabled_ && !c.destroyed_;
    if (want && !c.enabledState_) {
        // The flag changes before the hook, so a hook that switches the object again does not get
        // the same call twice, and OnEnable and OnDisable alternate.
        c.enabledState_ = true;
        if (!c.started_) world_->QueueStart(c);
        c.OnEnable();
    } else if (!want && c.enabledState_) {
        c.enabledState_ = false;
        c.OnDisable();
    }
    // Steps belong to an active object: switching it off ends them, as destroying it does.
    if (!objectActive) c.steps_.StopAll();
}

void GameObject::RefreshState() {
    auto components = components_;
    // The state is worked out anew for each component, because the hook of the one before may have
    // switched off or destroyed the object.
    for (auto& c : components) RefreshComponent(*c, live_ && ActiveInHierarchy() && !destroyed_);
    auto children = children_;
    for (auto& child : children) child->RefreshState();
}

void GameObject::MakeLive() {
    struct Mark {
        static void Run(GameObject& o) {
            o.live_ = true;
            for (auto& child : o.children_) Run(*child);
        }
    };
    // The whole subtree is marked before any hook runs, so a component that an Awake adds to a
    // child is woken at once.
    Mark::Run(*this);
    RefreshState();
}

void GameObject::SendApplicationPause(bool paused) {
    auto components = components_;
    for (auto& c : components)
        if (c->enabledState_) c->OnApplicationPause(paused);
    auto children = children_;
    for (auto& child : children) child->SendApplicationPause(paused);
}

void GameObject::DestroyNow() {
    // An object already destroyed along with its parent, or queued twice, stops here.
    if (destroyed_) return;
    struct Mark {
        static void Run(GameObject& o) {
            o.destroyed_ = true;
            for (auto& child : o.children_) Run(*child);
        }
    };
    // Marking everything first makes the refresh below see each object as inactive, and no hook
    // can wake a component in the subtree again.
    Mark::Run(*this);
    RefreshState();  // every enabled component gets its OnDisable
    struct NotifyDestroy {
        static void Run(GameObject& o) {
            // Children get OnDestroy before their parent, whereas OnDisable above went from parent
            // to children.
            auto children = o.children_;
            for (auto& child : children) Run(*child);
            auto components = o.components_;
            for (auto& c : components) {
                c->destroyed_ = true;
                c->steps_.StopAll();
                // A component that never had its Awake gets no OnDestroy either.
                if (c->awakened_) c->OnDestroy();
            }
        }
    };
    NotifyDestroy::Run(*this);
    // Holds the object until the function ends, since its owner's list has just let it go and the
    // members below are still needed.
    auto keepAlive = DetachFromParent();
    children_.clear();
    components_.clear();
}

}  // namespace platform
