/*
 * Lends out components built from a template and takes them back for reuse, so that objects need
 * not be rebuilt each time. An instance moves from the free stack to the in-use list in
 * GetObjectFromPool and returns through ReleaseObject or ReleaseAllObjects, which share PutBack.
 * Both lists hold handles, not owning pointers, so an instance destroyed elsewhere can leave a
 * dead entry behind. A separate unlent copy of the template serves GetOrigin.
 */
#pragma once
// Components made from one object template, kept in a free stack and an in-use list.

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Container.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/World.h"

namespace framework {

template <class T>
class GenericPool {
public:
    // Copies of a template carry this suffix; pooled instances take the template's own name.
    static constexpr std::string_view kCloneSuffix = "(Clone)";

    // A template path "UI/Coin" gives the template name "Coin" and a parent object called
    // "CoinPool". That parent must exist before the loop below, since CreateInstance attaches new
    // objects to it.
    GenericPool(platform::World& world, platform::Container* container, std::string templatePath, int initialCapacity,
                platform::GameObject* parent = nullptr)
        : world_(&world), _diContainer(container), templatePath_(std::move(templatePath)) {
        // The template's own component, read by callers for its settings; never live.
        origin_ = world.BuildPrefab(templatePath_);
        if (origin_) _originComponent = FindComponent(*origin_);
        auto slash = templatePath_.rfind('/');
        templateName_ = slash == std::string::npos ? templatePath_ : templatePath_.substr(slash + 1);
        auto& poolParent = world.CreateObject(templateName_ + "Pool");
        if (parent) poolParent.SetParent(parent);
        _poolParent = poolParent.GetHandle();
        // The starting instances are created inactive. One that cannot be built is left out, so
        // the pool may begin with fewer than initialCapacity.
        for (int i = 0; i < initialCapacity; ++i)
            if (auto instance = CreateInstance(false)) _freePool.push_back(instance);
    }

    // Two copies of a pool would share the same handles and could lend one instance to two users.
    GenericPool(const GenericPool&) = delete;
    GenericPool& operator=(const GenericPool&) = delete;

    // An idle instance, or a new one when none is idle; none only when the template cannot be built.
    T* GetObjectFromPool(bool active = true) {
        platform::Handle<T> instance;
        // Handles whose object has been destroyed test as false, so they are dropped here until a
        // live one turns up or the stack runs out.
        while (!_freePool.empty() && !instance) {
            instance = _freePool.back();
            _freePool.pop_back();
        }
        if (instance) {
            instance->GetGameObject().SetActive(active);
        } else {
            instance = CreateInstance(active);
            // Reached also when the template builds but holds no T, since CreateInstance then
            // returns an empty handle.
            if (!instance) return nullptr;
        }
        _inUsePool.push_back(instance);
        return instance.Get();
    }

    void ReleaseObject(T* instance) {
        if (!instance) return;
        // The search covers lent instances alone, so a pointer from another pool or one already
        // returned is ignored and cannot enter the free stack twice.
        auto it = std::find_if(_inUsePool.begin(), _inUsePool.end(), [&](const auto& h) { return h.Get() == instance; });
        if (it == _inUsePool.end()) return;  // released once per hand-out
        _inUsePool.erase(it);
        PutBack(instance);
    }

    void ReleaseAllObjects() {
        // The in-use list is taken whole first, so releasing never walks a list it changes.
        auto inUse = std::move(_inUsePool);
        // Leaves the member list empty without relying on what the move left in it.
        _inUsePool.clear();
        for (auto& handle : inUse)
            if (auto* instance = handle.Get()) PutBack(instance);
    }

    [[nodiscard]] bool IsObjectExistInPool(const T* instance) const {
        return std::any_of(_inUsePool.begin(), _inUsePool.end(), [&](const auto& h) { return h.Get() == instance; });
    }
    // Gives null when nothing is lent, and also when the oldest lent instance has been destroyed.
    [[nodiscard]] T* GetFirstActiveObject() const { return _inUsePool.empty() ? nullptr : _inUsePool.front().Get(); }
    // Asking for more than are lent is fine: a count of 5 with 3 in use gives 3 entries. Destroyed
    // instances appear as null, so callers must test each pointer.
    [[nodiscard]] std::vector<T*> GetRangeActiveObjects(std::size_t count) const {
        std::vector<T*> out;
        for (std::size_t i = 0; i < count && i < _inUsePool.size(); ++i) out.push_back(_inUsePool[i].Get());
        return out;
    }
    [[nodiscard]] std::vector<T*> GetAllActiveObjects() const { return GetRangeActiveObjects(_inUsePool.size()); }
    // Counts list entries, so an instance destroyed while lent is included until ReleaseAllObjects
    // clears the list.
    [[nodiscard]] std::size_t ActiveObjectsCount() const { return _inUsePool.size(); }
    [[nodiscard]] std::size_t FreeToUseObjectsCount() const { return _freePool.size(); }
    [[nodiscard]] const std::string& GetContainedTemplate() const { return templatePath_; }
    [[nodiscard]] T* GetOrigin() const { return _originComponent; }
    [[nodiscard]] platform::GameObject* PoolParent() const { return _poolParent.Get(); }
    [[nodiscard]] std::string GetInfo() const {
        return (origin_ ? templateName_ : std::string("<no template>")) + " in use: " + std::to_string(_inUsePool.size()) +
               ", idle: " + std::to_string(_freePool.size());
    }

private:
    // A component on the object itself wins over one on a child; passing true extends the child
    // search to inactive objects.
    static T* FindComponent(platform::GameObject& object) {
        if (auto* own = object.GetComponent<T>()) return own;
        return object.GetComponentInChildren<T>(true);
    }

    platform::Handle<T> CreateInstance(bool active) {
        auto* parent = _poolParent.Get();
        platform::GameObject* object = nullptr;
        // With a container the instance is made through it; without one the world builds the
        // template and the parent is set by hand.
        if (_diContainer) {
            object = _diContainer->InstantiatePrefab(templatePath_, parent);
        } else if (auto built = world_->BuildPrefab(templatePath_)) {
            built->SetParent(parent);
            object = built.get();
        }
        if (!object) return {};
        auto name = object->Name();
        // The suffix is 7 characters long, so "Coin(Clone)" with 11 is cut to its first 4, "Coin".
        if (name.ends_with(kCloneSuffix)) object->SetName(name.substr(0, name.size() - kCloneSuffix.size()));
        object->SetActive(active);
        T* component = FindComponent(*object);
        if (!component) return {};
        return platform::Component::MakeHandle(*component);
    }

    void PutBack(T* instance) {
        auto& object = instance->GetGameObject();
        object.SetActive(false);
        // A user may have moved the object under another parent while it was lent, so it is
        // brought back if the pool's parent still exists.
        if (auto* parent = _poolParent.Get(); parent && object.Parent() != parent) object.SetParent(parent);
        _freePool.push_back(platform::Component::MakeHandle(*instance));
    }

    platform::World* world_;
    platform::Container* _diContainer;
    std::string templatePath_;
    std::string templateName_;
    // Keeps the template copy alive for as long as the pool, which _originComponent needs because
    // it points into it.
    std::shared_ptr<platform::GameObject> origin_;
    T* _originComponent = nullptr;
    std::vector<platform::Handle<T>> _freePool;  // used as a stack
    std::vector<platform::Handle<T>> _inUsePool;
    platform::Handle<platform::GameObject> _poolParent;
};

}  // namespace framework
