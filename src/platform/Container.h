#pragma once
// The dependency-injection container: one project context for the whole run and one child context per
// loaded scene. Look-up goes scene, then project; the project never sees scene bindings.
//
// Objects are made in two phases (construct and register, then Inject), so two services may inject each
// other. A context holds one binding per contract and identifier: a second one is refused with an
// InjectionError once its builder chain is over (at the next binding, or when the context is used), and a
// composition that means to replace a binding unbinds the first before anything was made from it. The hook
// contracts (IInitializable, ITickable, IDisposable) may be named by any number of bindings. A class bound "to itself and its interfaces" gets the initialise, per-frame and dispose hooks it
// derives; a class bound under other contracts only gets the hooks among those contracts.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/EnumNames.h"
#include "platform/GameObject.h"
#include "platform/LifecycleHooks.h"
#include "platform/TypeName.h"

namespace platform {

class Scene;
class World;

// A required binding that is missing, or an object that cannot be made: a programming error whose message
// names the type and identifier.
class InjectionError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

template <class E>
    requires std::is_enum_v<E>
std::string BindingIdOf(E value) {
    std::string id = TypeName<E>() + ".";
    if constexpr (NamedEnum<E>)
        id += EnumToString(value);
    else
        id += std::to_string(static_cast<long long>(value));
    return id;
}

class Container {
    struct Binding;

public:
    Container(World& world, Container* parent, Scene* scene, std::string name);
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // Fluent form over one registered binding.
    template <class Impl>
    class Builder {
    public:
        Builder(Container& c, std::size_t index) : c_(&c), index_(index) {}
        Builder& WithId(std::string id) {
            c_->bindings_[index_]->id = std::move(id);
            return *this;
        }
        template <class E>
            requires std::is_enum_v<E>
        Builder& WithId(E id) {
            return WithId(BindingIdOf(id));
        }
        Builder& AsSingle() { return *this; }
        Builder& NonLazy() {
            c_->bindings_[index_]->eager = true;
            return *this;
        }
        // Initialise hooks run in ascending order (0 by default), in binding order within one order.
        Builder& WithExecutionOrder(int order) {
            c_->bindings_[index_]->executionOrder = order;
            return *this;
        }
        Builder& FromNew() {
            c_->bindings_[index_]->create = [](Container& c, Binding& b) { c.AdoptNew<Impl>(b, std::make_shared<Impl>()); };
            return *this;
        }
        // A factory that builds the object from what the container holds (constructor injection).
        Builder& FromMethod(std::function<std::shared_ptr<Impl>(Container&)> make) {
            c_->bindings_[index_]->create = [make = std::move(make)](Container& c, Binding& b) { c.AdoptNew<Impl>(b, make(c)); };
            return *this;
        }
        Builder& FromInstance(Impl& instance) {
            c_->bindings_[index_]->create = [&instance](Container&, Binding& b) { b.instance = &instance; };
            return *this;
        }
        Builder& FromInstance(std::shared_ptr<Impl> instance) {
            c_->bindings_[index_]->create = [instance](Container&, Binding& b) {
                b.owned = instance;
                b.instance = instance.get();
            };
            return *this;
        }
        Builder& FromNewComponentOnNewGameObject(std::string objectName = {}) {
            static_assert(std::is_base_of_v<Component, Impl>, "only components live on scene objects");
            c_->bindings_[index_]->create = [objectName](Container& c, Binding& b) {
                c.MakeComponentOnNewObject<Impl>(b, objectName.empty() ? ShortTypeName(TypeName<Impl>()) : objectName);
            };
            return *this;
        }
        Builder& FromComponentInNewPrefab(std::string templatePath) {
            static_assert(std::is_base_of_v<Component, Impl>, "only components live on scene objects");
            c_->bindings_[index_]->create = [templatePath](Container& c, Binding& b) { c.MakeComponentFromPrefab<Impl>(b, templatePath); };
            return *this;
        }

    private:
        Container* c_;
        std::size_t index_;
    };

    // Bind<Contracts...>().To<Impl>(): Impl reachable under each contract; hooks only among the contracts.
    template <class... Contracts>
    class ContractBinder {
        using First = std::tuple_element_t<0, std::tuple<Contracts...>>;

    public:
        explicit ContractBinder(Container& c) : c_(&c) {}
        template <class Impl>
        Builder<Impl> To() {
            return c_->Register<Impl, false, Contracts...>();
        }
        // Without To, the first contract is the implementation.
        auto AsSingle() { return To<First>(); }
        auto NonLazy() { return To<First>().NonLazy(); }
        auto FromNew() { return To<First>(); }
        auto FromInstance(First& instance) { return To<First>().FromInstance(instance); }
        auto FromMethod(std::function<std::shared_ptr<First>(Container&)> make) { return To<First>().FromMethod(std::move(make)); }
        auto FromNewComponentOnNewGameObject(std::string name = {}) { return To<First>().FromNewComponentOnNewGameObject(std::move(name)); }
        auto FromComponentInNewPrefab(std::string path) { return To<First>().FromComponentInNewPrefab(std::move(path)); }
        template <class Id>
        auto WithId(Id id) {
            return To<First>().WithId(std::move(id));
        }

    private:
        Container* c_;
    };

    template <class... Contracts>
    ContractBinder<Contracts...> Bind() {
        return ContractBinder<Contracts...>(*this);
    }
    // Impl under itself, the listed interfaces, and every container hook it derives.
    template <class Impl, class... Interfaces>
    Builder<Impl> BindInterfacesAndSelfTo() {
        return Register<Impl, true, Impl, Interfaces...>();
    }
    template <class T>
    Builder<T> BindInstance(T& instance) {
        return Bind<T>().template To<T>().FromInstance(instance);
    }

    // Look-up.
    template <class T>
    [[nodiscard]] T* TryResolve(std::string_view id = {}) {
        if constexpr (std::is_same_v<T, Container>) {
            return this;
        } else {
            for (Container* c = this; c; c = c->parent_)
                if (auto* found = c->FindInThis(typeid(T), id)) return static_cast<T*>(found);
            return nullptr;
        }
    }
    template <class T>
    [[nodiscard]] T& Resolve(std::string_view id = {}) {
        if (auto* found = TryResolve<T>(id)) return *found;
        throw InjectionError(MissingMessage(TypeName<T>(), id));
    }
    template <class T, class E>
        requires std::is_enum_v<E>
    [[nodiscard]] T* TryResolve(E id) {
        return TryResolve<T>(BindingIdOf(id));
    }
    template <class T, class E>
        requires std::is_enum_v<E>
    [[nodiscard]] T& Resolve(E id) {
        return Resolve<T>(BindingIdOf(id));
    }
    [[nodiscard]] bool HasBinding(const std::type_info& type, std::string_view id = {}) const;

    // Removes, from this context only, every binding that carries the contract under the identifier, with
    // all the contracts of each; the count removed. Only before anything was made from them and before the
    // context starts: what was already handed out cannot be taken back.
    template <class Contract>
    std::size_t Unbind(std::string_view id = {}) {
        return UnbindContract(typeid(Contract), TypeName<Contract>(), id);
    }
    template <class Contract, class E>
        requires std::is_enum_v<E>
    std::size_t Unbind(E id) {
        return Unbind<Contract>(BindingIdOf(id));
    }

    // Making objects that are not bound, injected from this context.
    template <class T, class... Args>
    std::shared_ptr<T> Instantiate(Args&&... args) {
        auto object = std::make_shared<T>(std::forward<Args>(args)...);
        InjectObject(*object);
        return object;
    }
    template <class T, class... Args>
    T& InstantiateComponent(GameObject& object, Args&&... args) {
        T& component = object.AddComponentDormant<T>(std::forward<Args>(args)...);
        component.Inject(*this);
        object.WakeComponent(component);
        return component;
    }
    template <class T>
    T& InstantiateComponentOnNewGameObject(std::string name = {});
    // A copy of a registered object template under `parent` (none: a root of this context's scene).
    GameObject* InstantiatePrefab(std::string_view templatePath, GameObject* parent = nullptr);
    // Injects every component of the object and of its descendants.
    void InjectGameObject(GameObject& object);
    template <class T>
    void InjectObject(T& object) {
        if constexpr (requires { object.Inject(*this); }) object.Inject(*this);
    }

    // Context life.
    void Start();  // eager and hooked instances, then every initialise hook
    void Tick();
    void Dispose();  // dispose hooks in reverse order of binding
    [[nodiscard]] bool Started() const { return started_; }
    // Makes every binding of this context; the errors found, one message each.
    [[nodiscard]] std::vector<std::string> Validate();

    [[nodiscard]] const std::string& Name() const { return name_; }
    [[nodiscard]] Container* Parent() const { return parent_; }
    [[nodiscard]] Scene* GetScene() const { return scene_; }
    [[nodiscard]] World& GetWorld() const { return *world_; }

private:
    struct Contract {
        std::type_index type;
        std::string name;
        // IInitializable, ITickable or IDisposable: named to give a binding its hook, shared by many.
        bool hook = false;
        std::function<void*(void*)> upcast;  // from the Impl pointer to the contract's
    };
    struct Binding {
        std::string implName;
        std::string id;
        std::vector<Contract> contracts;
        std::function<void(Container&, Binding&)> create;
        void* instance = nullptr;  // Impl*
        std::shared_ptr<void> owned;
        std::weak_ptr<void> component;  // set for components: the instance is gone when this expires
        bool isComponent = false;
        bool eager = false;
        int executionOrder = 0;
        bool creating = false;
        std::function<IInitializable*(void*)> asInitializable;
        std::function<ITickable*(void*)> asTickable;
        std::function<IDisposable*(void*)> asDisposable;
        bool initialized = false;
    };

    template <class T>
    static constexpr bool kIsHook = std::is_same_v<T, IInitializable> || std::is_same_v<T, ITickable> || std::is_same_v<T, IDisposable>;

    template <class Impl, bool AutoHooks, class... Contracts>
    Builder<Impl> Register() {
        static_assert((std::is_base_of_v<Contracts, Impl> && ...), "the implementation must derive every contract");
        CheckNewBindings();
        auto binding = std::make_unique<Binding>();
        binding->implName = TypeName<Impl>();
        (binding->contracts.push_back(Contract{typeid(Contracts), TypeName<Contracts>(), kIsHook<Contracts>, [](void* p) -> void* {
                                                   return static_cast<Contracts*>(static_cast<Impl*>(p));
                                               }}),
         ...);
        constexpr bool wantInit = AutoHooks ? std::is_base_of_v<IInitializable, Impl> : (std::is_same_v<IInitializable, Contracts> || ...);
        constexpr bool wantTick = AutoHooks ? std::is_base_of_v<ITickable, Impl> : (std::is_same_v<ITickable, Contracts> || ...);
        constexpr bool wantDispose = AutoHooks ? std::is_base_of_v<IDisposable, Impl> : (std::is_same_v<IDisposable, Contracts> || ...);
        if constexpr (wantInit) binding->asInitializable = [](void* p) -> IInitializable* { return static_cast<Impl*>(p); };
        if constexpr (wantTick) binding->asTickable = [](void* p) -> ITickable* { return static_cast<Impl*>(p); };
        if constexpr (wantDispose) binding->asDisposable = [](void* p) -> IDisposable* { return static_cast<Impl*>(p); };
        if constexpr (std::is_default_constructible_v<Impl> && !std::is_abstract_v<Impl>) {
            if constexpr (std::is_base_of_v<Component, Impl>)
                binding->create = [](Container& c, Binding& b) { c.MakeComponentOnNewObject<Impl>(b, ShortTypeName(TypeName<Impl>())); };
            else
                binding->create = [](Container& c, Binding& b) { c.AdoptNew<Impl>(b, std::make_shared<Impl>()); };
        }
        bindings_.push_back(std::move(binding));
        return Builder<Impl>(*this, bindings_.size() - 1);
    }

    template <class Impl>
    void AdoptNew(Binding& b, std::shared_ptr<Impl> object) {
        if (!object) throw InjectionError("The factory of " + b.implName + " made nothing");
        // Registered before injection, so a collaborator that injects this one back finds it.
        b.owned = object;
        b.instance = object.get();
        InjectObject(*object);
    }
    template <class Impl>
    void MakeComponentOnNewObject(Binding& b, const std::string& objectName) {
        auto object = NewDormantObject(objectName);
        Impl& component = object->template AddComponentDormant<Impl>();
        b.instance = &component;
        b.component = component.weak_from_this();
        b.isComponent = true;
        InjectGameObject(*object);
        PlaceAndWake(object);
    }
    template <class Impl>
    void MakeComponentFromPrefab(Binding& b, const std::string& path) {
        auto object = NewDormantPrefab(path);
        Impl* component = object->template GetComponentInChildren<Impl>(true);
        if (!component) throw InjectionError("The template \"" + path + "\" has no " + b.implName);
        b.instance = component;
        b.component = component->weak_from_this();
        b.isComponent = true;
        InjectGameObject(*object);
        PlaceAndWake(object);
    }

    std::shared_ptr<GameObject> NewDormantObject(const std::string& name);
    std::shared_ptr<GameObject> NewDormantPrefab(std::string_view path);
    // Puts a new object among the roots of this context (the world's lasting objects for the project).
    void PlaceAndWake(const std::shared_ptr<GameObject>& object);

    // Refuses a binding that repeats a contract and identifier of an earlier one in this context. A binding's
    // identifier may still be set by its builder, so each is checked once the next one starts or the context
    // is used.
    void CheckNewBindings();
    std::size_t UnbindContract(const std::type_info& type, const std::string& typeName, std::string_view id);
    void* FindInThis(const std::type_info& type, std::string_view id);
    void* Ensure(Binding& b);
    void* InstanceOf(Binding& b) const;
    std::string MissingMessage(const std::string& type, std::string_view id) const;

    World* world_;
    Container* parent_;
    Scene* scene_;
    std::string name_;
    std::vector<std::unique_ptr<Binding>> bindings_;
    std::size_t checkedBindings_ = 0;
    bool started_ = false;
    bool disposed_ = false;
};

template <class T>
T& Container::InstantiateComponentOnNewGameObject(std::string name) {
    auto object = NewDormantObject(name.empty() ? ShortTypeName(TypeName<T>()) : name);
    T& component = object->template AddComponentDormant<T>();
    InjectGameObject(*object);
    PlaceAndWake(object);
    return component;
}

}  // namespace platform
