#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Container;
class GameObject;
class World;

// One loaded scene: its root objects, its own container (a child of the project's) and its installers.
class Scene {
public:
    using Installer = std::function<void(Container&)>;

    Scene(World& world, std::string name, Container& projectContainer);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] const std::string& Name() const { return name_; }
    [[nodiscard]] Container& GetContainer() { return *container_; }
    [[nodiscard]] World& GetWorld() const { return *world_; }
    [[nodiscard]] const std::vector<std::shared_ptr<GameObject>>& Roots() const { return roots_; }

    // A new root object. While the scene is being built it stays dormant until the scene goes live.
    GameObject& CreateRoot(std::string name);
    [[nodiscard]] GameObject* Find(std::string_view path) const;
    void AddInstaller(Installer installer) { installers_.push_back(std::move(installer)); }
    [[nodiscard]] bool IsLive() const { return live_; }

private:
    friend class World;
    friend class Container;
    friend class GameObject;
    World* world_;
    std::string name_;
    std::unique_ptr<Container> container_;
    std::vector<std::shared_ptr<GameObject>> roots_;
    std::vector<Installer> installers_;
    bool live_ = false;
};

}  // namespace platform
