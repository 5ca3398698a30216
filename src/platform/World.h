#pragma once
// The engine's world: the frame's time and timed steps, the registered scenes and object templates, the
// project context, the active scene and the objects that outlive scene changes.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Container.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"
#include "platform/Screen.h"
#include "platform/Time.h"

namespace platform {

class World {
public:
    using SceneBuilder = std::function<void(Scene&)>;
    // Fills a template's root object (dormant: no hook runs while it is built).
    using PrefabBuilder = std::function<void(GameObject& root)>;
    using LogSink = std::function<void(std::string_view)>;

    explicit World(LogSink errorLog = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    [[nodiscard]] Time& GetTime() { return time_; }
    [[nodiscard]] Scheduler& GetScheduler() { return scheduler_; }
    [[nodiscard]] Screen& GetScreen() { return screen_; }

    // Registries, filled before the first scene loads.
    void RegisterScene(std::string name, SceneBuilder builder);
    [[nodiscard]] bool HasScene(std::string_view name) const;
    void RegisterPrefab(std::string path, PrefabBuilder builder);
    [[nodiscard]] bool HasPrefab(std::string_view path) const;
    // Runs once, when the first scene loads, before that scene's own bindings.
    void SetProjectInstaller(Scene::Installer installer) { projectInstaller_ = std::move(installer); }

    [[nodiscard]] Container& ProjectContainer() { return *projectContainer_; }
    [[nodiscard]] Scene* ActiveScene() const { return activeScene_.get(); }
    [[nodiscard]] std::string ActiveSceneName() const { return activeScene_ ? activeScene_->Name() : std::string(); }

    // Queues a scene change for the end of the frame (never inside a caller's callback). False, with a log
    // line, for a scene that is not registered.
    [[nodiscard]] bool LoadScene(std::string_view name);
    [[nodiscard]] bool IsSceneLoadPending() const { return pendingScene_.has_value(); }
    // Loads a queued scene now; the app uses it for the first scene, before the first frame.
    void ProcessPendingSceneLoad();
    // Raised once the new scene is live (after its creation and enable hooks, before its start hooks).
    Event<const std::string&> SceneLoaded;
    // Raised when the scene is about to be torn down.
    Event<const std::string&> SceneUnloading;

    // A copy of a template, built and named "<name>(Clone)", not yet injected nor live.
    [[nodiscard]] std::shared_ptr<GameObject> BuildPrefab(std::string_view path);
    // A new live root object in the active scene (or among the lasting objects when no scene is active).
    GameObject& CreateObject(std::string name);
    // Keeps a root object across scene changes.
    void DontDestroyOnLoad(GameObject& object);
    [[nodiscard]] GameObject* Find(std::string_view path) const;
    [[nodiscard]] const std::vector<std::shared_ptr<GameObject>>& LastingObjects() const { return lasting_; }

    // One frame: start hooks, container ticks, per-frame hooks, timed steps, late hooks. The caller draws
    // between Update and EndFrame.
    void Update(double unscaledDelta);
    void EndFrame();
    void Frame(double unscaledDelta) {
        Update(unscaledDelta);
        EndFrame();
    }
    // Per-frame work of the platform (input, HTTP, tweens) hooks in here.
    Event<> BeforeUpdate;
    Event<> AfterUpdate;
    Event<> FrameEnded;

    void SendApplicationPause(bool paused);
    // Tears down the scene and the project context (dispose hooks run). Safe to call twice.
    void Shutdown();

    void LogError(std::string_view message) const;

    // Engine-side bookkeeping used by objects.
    void QueueStart(Component& component);
    void QueueDestroy(GameObject& object);
    void QueueDestroy(Component& component);
    [[nodiscard]] bool IsBuildingScene() const { return buildingScene_ != nullptr; }
    [[nodiscard]] Scene* BuildingScene() const { return buildingScene_; }

private:
    friend class Container;
    friend class GameObject;
    void RunPendingStarts();
    void FlushDestroys();
    void SwitchScene(const std::string& name);
    void CollectEnabled(std::vector<std::shared_ptr<Component>>& out) const;

    LogSink errorLog_;
    Time time_;
    Scheduler scheduler_{time_};
    Screen screen_;
    std::map<std::string, SceneBuilder, std::less<>> sceneBuilders_;
    std::map<std::string, PrefabBuilder, std::less<>> prefabBuilders_;
    Scene::Installer projectInstaller_;
    std::unique_ptr<Container> projectContainer_;
    bool projectStarted_ = false;
    std::unique_ptr<Scene> activeScene_;
    Scene* buildingScene_ = nullptr;
    std::optional<std::string> pendingScene_;
    std::vector<std::shared_ptr<GameObject>> lasting_;
    std::vector<std::weak_ptr<Component>> pendingStarts_;
    std::vector<std::weak_ptr<GameObject>> destroyQueue_;
    std::vector<std::weak_ptr<Component>> componentDestroyQueue_;
    bool shutDown_ = false;
};

}  // namespace platform
