/*
 * Sets up a scene with its own child container, creates root objects and finds objects by
 * slash-separated path.
 */
#include "platform/Scene.h"

#include "platform/Container.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace platform {

Scene::Scene(World& world, std::string name, Container& projectContainer)
    : world_(&world),
      name_(std::move(name)),
      container_(std::make_unique<Container>(world, &projectContainer, this, "scene \"" + name_ + "\"")) {}

Scene::~Scene() {
    // Roots are released first, so objects dying here can still reach the container.
    roots_.clear();
    container_.reset();
}

GameObject& Scene::CreateRoot(std::string name) {
    auto object = std::make_shared<GameObject>(*world_, std::move(name));
    object->scene_ = this;
    roots_.push_back(object);
    if (live_) object->MakeLive();
    return *object;
}

GameObject* Scene::Find(std::string_view path) const {
    auto slash = path.find('/');
    auto head = path.substr(0, slash);
    for (auto& root : roots_) {
        if (root->Name() != head || root->IsDestroyed()) continue;
        if (slash == std::string_view::npos) return root.get();
        // Roots may share a name: if the first "A" has no "B", "A/B" is tried in the next "A".
        if (auto* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

}  // namespace platform
