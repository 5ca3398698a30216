/*
 * Makes bound objects on demand, hands them out by type and identifier, and drives their start,
 * per-frame and dispose hooks. A look-up goes through FindInThis, which refuses duplicate bindings
 * and then calls Ensure, so an instance is made at its first request and reused afterwards. Start
 * makes the eager and hooked instances before it runs the initialise hooks, Tick does nothing
 * before Start or after Dispose, and the destructor disposes before it releases owned objects.
 * Bound components are built dormant, injected, then placed and woken.
 */
#include "platform/Container.h"

#include <algorithm>

#include "platform/Scene.h"
#include "platform/World.h"

namespace platform {

Container::Container(World& world, Container* parent, Scene* scene, std::string name)
    : world_(&world), parent_(parent), scene_(scene), name_(std::move(name)) {}

Container::~Container() {
    Dispose();
    // Released last to first, so an object goes before those bound earlier, and only after every
    // dispose hook has run.
    for (auto it = bindings_.rbegin(); it != bindings_.rend(); ++it) (*it)->owned.reset();
}

bool Container::HasBinding(const std::type_info& type, std::string_view id) const {
    for (const Container* c = this; c; c = c->parent_)
        for (auto& b : c->bindings_)
            if (b->id == id)
                for (auto& contract : b->contracts)
                    if (contract.type == std::type_index(type)) return true;
    return false;
}

// Compares each binding not yet checked with all earlier ones. The counter moves on only past a
// binding that passed, so a refused duplicate throws again at each later use until the container
// is destroyed.
void Container::CheckNewBindings() {
    for (; checkedBindings_ < bindings_.size(); ++checkedBindings_) {
        const Binding& b = *bindings_[checkedBindings_];
        for (std::size_t i = 0; i < checkedBindings_; ++i) {
            const Binding& earlier = *bindings_[i];
            if (earlier.id != b.id) continue;
            for (const auto& contract : b.contracts) {
                if (contract.hook) continue;
                const bool taken = std::any_of(earlier.contracts.begin(), earlier.contracts.end(),
                                               [&](const Contract& other) { return other.type == contract.type; });
                if (!taken) continue;
                std::string message = contract.name;
                if (!b.id.empty()) message += " with the identifier \"" + b.id + "\"";
                message += " is bound twice in " + name_ + " (to " + earlier.implName + ", then to " + b.implName +
                           "); a context holds one binding per contract: unbind the first to replace it";
                throw InjectionError(message);
            }
        }
    }
}

std::size_t Container::UnbindContract(const std::type_info& type, const std::string& typeName, std::string_view id) {
    CheckNewBindings();
    if (started_) throw InjectionError("Cannot unbind " + typeName + " from " + name_ + ": the context has started");
    const std::type_index wanted(type);
    auto carries = [&](const std::unique_ptr<Binding>& b) {
        return b->id == id && std::any_of(b->contracts.begin(), b->contracts.end(), [&](const Contract& c) { return c.type == wanted; });
    };
    // Looks at every match before erasing, so a refusal leaves the bindings as they were.
    for (const auto& b : bindings_)
        if (carries(b) && b->instance)
            throw InjectionError("Cannot unbind " + typeName + " from " + name_ + ": " + b->implName +
                                 " was already made from it; unbind it before anything resolves it");
    const auto removed = static_cast<std::size_t>(std::erase_if(bindings_, carries));
    // Erasing shifts the indices. What remains has already passed the check above, so all of it
    // counts as checked.
    checkedBindings_ = bindings_.size();
    return removed;
}

void* Container::InstanceOf(Binding& b) const {
    if (b.isComponent && b.component.expired()) return nullptr;
    return b.instance;
}

void* Container::Ensure(Binding& b) {
    if (b.instance) return InstanceOf(b);  // a destroyed component reads as none
    // Reached when a factory asks, directly or through others, for the object it is still making:
    // A's factory resolves B, whose factory resolves A. Injection cycles don't get here, because
    // the instance is registered before Inject and the first line returns it.
    if (b.creating)
        throw InjectionError("Dependency cycle while making " + b.implName +
                             ": inject one side of the cycle in Inject() rather than through a factory");
    if (!b.create)
        throw InjectionError("No way to make " + b.implName + " in " + name_ +
                             ": it has no default constructor; bind it FromMethod or FromInstance");
    b.creating = true;
    try {
        b.create(*this, b);
    } catch (...) {
        // Without this reset, a later attempt would report a cycle instead of the real failure.
        b.creating = false;
        throw;
    }
    b.creating = false;
    return InstanceOf(b);
}

void* Container::FindInThis(const std::type_info& type, std::string_view id) {
    CheckNewBindings();
    const std::type_index wanted(type);
    // Ensure may run code that adds bindings, so the loop goes by index. The reference `b`
    // survives growth because each binding has its own allocation.
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        Binding& b = *bindings_[i];
        if (b.id != id) continue;
        for (auto& contract : b.contracts) {
            if (contract.type != wanted) continue;
            void* instance = Ensure(b);
            // The stored pointer is to the implementation, and a base may sit at another address
            // within it, so it is converted before it is handed out as the contract.
            return instance ? contract.upcast(instance) : nullptr;
        }
    }
    return nullptr;
}

std::string Container::MissingMessage(const std::string& type, std::string_view id) const {
    std::string message = "Nothing is bound to " + type;
    if (!id.empty()) message += " with the identifier \"" + std::string(id) + "\"";
    message += " in " + name_;
    if (parent_) message += " or the contexts above it";
    message += "; bind it in an installer, or inject it optionally";
    return message;
}

void Container::Start() {
    if (started_) return;
    CheckNewBindings();
    // Set before anything is made, so unbinding is already refused while instances are being
    // created.
    started_ = true;
    // Bindings made while starting (an installer run by an instance) join the pass.
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        Binding& b = *bindings_[i];
        if (b.eager || b.asInitializable || b.asTickable || b.asDisposable) Ensure(b);
    }
    // Bindings made by an initialise hook join in a later round.
    for (std::size_t first = 0; first < bindings_.size();) {
        std::vector<Binding*> byOrder;
        for (std::size_t i = first; i < bindings_.size(); ++i) byOrder.push_back(bindings_[i].get());
        // Moved on before the hooks run, so bindings they add form the next round. With orders 5,
        // 0, 0 the second runs, then the third, then the first; a fourth added meanwhile waits for
        // the next round even at order -1.
        first = bindings_.size();
        std::stable_sort(byOrder.begin(), byOrder.end(),
                         [](const Binding* a, const Binding* b) { return a->executionOrder < b->executionOrder; });
        for (Binding* binding : byOrder) {
            Binding& b = *binding;
            if (!b.asInitializable || b.initialized) continue;
            if (void* instance = InstanceOf(b)) {
                b.initialized = true;
                b.asInitializable(instance)->Initialize();
            }
        }
    }
}

void Container::Tick() {
    if (!started_ || disposed_) return;
    // The count is fixed up front, so a binding added by a tick hook waits for the next call.
    // Instances not made yet are skipped rather than created.
    const std::size_t count = bindings_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Binding& b = *bindings_[i];
        if (!b.asTickable) continue;
        if (void* instance = InstanceOf(b)) b.asTickable(instance)->Tick();
    }
}

void Container::Dispose() {
    if (disposed_) return;
    // Set first, so a hook that calls back in, or the destructor after an explicit call, doesn't
    // run the hooks twice. Objects stay owned until destruction.
    disposed_ = true;
    for (auto it = bindings_.rbegin(); it != bindings_.rend(); ++it) {
        Binding& b = **it;
        if (!b.asDisposable) continue;
        if (void* instance = InstanceOf(b)) b.asDisposable(instance)->Dispose();
    }
}

std::vector<std::string> Container::Validate() {
    std::vector<std::string> errors;
    try {
        CheckNewBindings();
    } catch (const std::exception& e) {
        errors.emplace_back(e.what());
        // Stops here because any look-up made by a factory in this context would fail with the
        // same duplicate error.
        return errors;
    }
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        try {
            // Really creates the instances, with whatever their factories and injection do; one
            // failure doesn't stop the rest.
            Ensure(*bindings_[i]);
        } catch (const std::exception& e) {
            errors.emplace_back(e.what());
        }
    }
    return errors;
}

void Container::InjectGameObject(GameObject& object) {
    auto components = object.Components();
    for (auto& c : components) c->Inject(*this);
    auto children = object.Children();
    for (auto& child : children) InjectGameObject(*child);
}

std::shared_ptr<GameObject> Container::NewDormantObject(const std::string& name) {
    return std::make_shared<GameObject>(*world_, name);
}

std::shared_ptr<GameObject> Container::NewDormantPrefab(std::string_view path) {
    auto object = world_->BuildPrefab(path);
    if (!object) throw InjectionError("No object template is registered under \"" + std::string(path) + "\"");
    return object;
}

// The object gets its scene and its place among the roots before it goes live, so wake-up code
// already finds both set.
void Container::PlaceAndWake(const std::shared_ptr<GameObject>& object) {
    if (scene_) {
        object->SetSceneRecursive(scene_);
        scene_->roots_.push_back(object);
    } else {
        world_->lasting_.push_back(object);
    }
    object->MakeLive();
}

// Unlike NewDormantPrefab, an unknown template is logged and gives null instead of throwing.
GameObject* Container::InstantiatePrefab(std::string_view templatePath, GameObject* parent) {
    auto object = world_->BuildPrefab(templatePath);
    if (!object) {
        world_->LogError("No object template is registered under \"" + std::string(templatePath) + "\"");
        return nullptr;
    }
    InjectGameObject(*object);
    if (parent) {
        object->SetParent(parent);
        // Under a parent that isn't live, the copy stays dormant here.
        if (parent->IsLive()) object->MakeLive();
        return object.get();
    }
    // A context without a scene uses the active one, and the lasting objects only if there is
    // none.
    Scene* scene = scene_ ? scene_ : world_->ActiveScene();
    if (scene) {
        object->SetSceneRecursive(scene);
        scene->roots_.push_back(object);
        // A scene still being built and not yet live keeps its new root dormant; otherwise the
        // copy wakes at once.
        if (scene->IsLive() || world_->BuildingScene() != scene) object->MakeLive();
    } else {
        world_->lasting_.push_back(object);
        object->MakeLive();
    }
    return object.get();
}

}  // namespace platform
