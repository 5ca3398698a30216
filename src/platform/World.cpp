/*
 * Drives the game's frame and owns its objects, held either by the active scene or in a lasting
 * list that scene changes leave alone. Update runs queued starts, containers, components and
 * scheduled steps; EndFrame then carries out what was put off: destroys first, then a scene
 * change. Requests made during a frame are only queued, so objects are not torn down by them in
 * the middle of an update. Shutdown takes everything down once.
 */
#include "platform/World.h"

#include <cstdio>

namespace platform {

World::World(LogSink errorLog)
    : errorLog_(std::move(errorLog)),
      projectContainer_(std::make_unique<Container>(*this, nullptr, nullptr, "the project context")) {}

World::~World() { Shutdown(); }

void World::LogError(std::string_view message) const {
    // A string_view need not end in a zero, so the fallback print is bounded by its length.
    if (errorLog_)
        errorLog_(message);
    else
        std::fprintf(stderr, "error: %.*s\n", static_cast<int>(message.size()), message.data());
}

void World::RegisterScene(std::string name, SceneBuilder builder) { sceneBuilders_[std::move(name)] = std::move(builder); }
bool World::HasScene(std::string_view name) const { return sceneBuilders_.find(name) != sceneBuilders_.end(); }
void World::RegisterPrefab(std::string path, PrefabBuilder builder) { prefabBuilders_[std::move(path)] = std::move(builder); }
bool World::HasPrefab(std::string_view path) const { return prefabBuilders_.find(path) != prefabBuilders_.end(); }

// Only notes the request; EndFrame or ProcessPendingSceneLoad does the switch. A second request
// before then replaces the first, and an unknown name leaves an earlier request standing.
bool World::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        LogError("Cannot load the scene \"" + std::string(name) + "\": no scene of that name is registered");
        return false;
    }
    pendingScene_ = std::string(name);
    return true;
}

// Returns null for an unknown path. The new object is put in neither a scene nor the lasting list
// here, so the caller's pointer has to keep it. For "ui/Coin" the builder gets an object named
// "Coin", which leaves as "Coin(Clone)"; a name set by the builder is kept in front of the suffix.
std::shared_ptr<GameObject> World::BuildPrefab(std::string_view path) {
    auto it = prefabBuilders_.find(path);
    if (it == prefabBuilders_.end()) return nullptr;
    auto slash = path.rfind('/');
    auto object = std::make_shared<GameObject>(*this, std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)));
    it->second(*object);
    // Every copy of a template carries the seven-character suffix that pools strip again.
    object->SetName(object->Name() + "(Clone)");
    return object;
}

GameObject& World::CreateObject(std::string name) {
    auto object = std::make_shared<GameObject>(*this, std::move(name));
    // A scene under construction takes the object first. Until that scene is live the object
    // waits, and SwitchScene makes it live after injection; with no scene at all it becomes a
    // lasting object.
    if (Scene* scene = buildingScene_ ? buildingScene_ : activeScene_.get()) {
        object->scene_ = scene;
        scene->roots_.push_back(object);
        if (scene->live_) object->MakeLive();
    } else {
        lasting_.push_back(object);
        object->MakeLive();
    }
    return *object;
}

// Moves the whole tree, since a child cannot outlast its root. A tree without a scene is left as
// it is, so a repeated call adds no second entry.
void World::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->Parent()) root = root->Parent();
    if (!root->scene_) return;
    auto self = root->DetachFromParent();
    root->SetSceneRecursive(nullptr);
    lasting_.push_back(self);
}

// The active scene wins over lasting objects. For "Hud/Coins" the head is "Hud" and the rest is
// looked up below it; if that fails, the next root of the same name is tried.
GameObject* World::Find(std::string_view path) const {
    if (activeScene_)
        if (auto* found = activeScene_->Find(path)) return found;
    auto slash = path.find('/');
    auto head = path.substr(0, slash);
    for (auto& root : lasting_) {
        if (root->Name() != head || root->IsDestroyed()) continue;
        if (slash == std::string_view::npos) return root.get();
        if (auto* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// The queues hold weak pointers, so something that dies while waiting is skipped.
void World::QueueStart(Component& component) { pendingStarts_.push_back(component.weak_from_this()); }
void World::QueueDestroy(GameObject& object) { destroyQueue_.push_back(object.weak_from_this()); }
void World::QueueDestroy(Component& component) { componentDestroyQueue_.push_back(component.weak_from_this()); }

void World::RunPendingStarts() {
    // Taken out whole, so a component queued by another's Start waits for the next call. One found
    // disabled is dropped and needs queueing again to start.
    auto pending = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (auto& weak : pending) {
        auto c = weak.lock();
        if (!c || c->started_ || !c->enabledState_ || c->destroyed_) continue;
        c->started_ = true;
        c->Start();
    }
}

// Parents come before their children, lasting objects before the scene's. An inactive or destroyed
// object hides its whole subtree.
void World::CollectEnabled(std::vector<std::shared_ptr<Component>>& out) const {
    struct Walk {
        static void Run(const GameObject& o, std::vector<std::shared_ptr<Component>>& out) {
            if (!o.activeSelf_ || o.destroyed_) return;
            for (auto& c : o.components_)
                if (c->enabledState_ && c->started_) out.push_back(c);
            for (auto& child : o.children_) Run(*child, out);
        }
    };
    for (auto& root : lasting_) Walk::Run(*root, out);
    if (activeScene_)
        for (auto& root : activeScene_->roots_) Walk::Run(*root, out);
}

void World::Update(double unscaledDelta) {
    time_.BeginFrame(unscaledDelta);
    BeforeUpdate.Raise();
    RunPendingStarts();
    projectContainer_->Tick();
    if (activeScene_) activeScene_->GetContainer().Tick();

    // The list is a snapshot that keeps its components alive through both passes. Those added
    // during Update wait for the next frame, and the flags are checked again because an earlier
    // component may have disabled a later one.
    std::vector<std::shared_ptr<Component>> enabled;
    CollectEnabled(enabled);
    for (auto& c : enabled)
        if (c->enabledState_ && !c->destroyed_) c->Update();

    scheduler_.RunDue(StepPhase::Update);
    AfterUpdate.Raise();

    for (auto& c : enabled)
        if (c->enabledState_ && !c->destroyed_) c->LateUpdate();
}

void World::EndFrame() {
    scheduler_.RunDue(StepPhase::EndOfFrame);
    FlushDestroys();
    if (pendingScene_) {
        // The request is cleared before the switch, so a LoadScene made while the new scene comes
        // up survives until the next frame end.
        auto name = std::move(*pendingScene_);
        pendingScene_.reset();
        SwitchScene(name);
    }
    FrameEnded.Raise();
}

void World::ProcessPendingSceneLoad() {
    if (!pendingScene_) return;
    auto name = std::move(*pendingScene_);
    pendingScene_.reset();
    SwitchScene(name);
}

void World::FlushDestroys() {
    // Destroying may queue more (OnDestroy destroying another object); run until quiet.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& weak : components) {
            auto c = weak.lock();
            if (!c || c->destroyed_) continue;
            // Marked first, so a component queued twice gets OnDestroy once. The local pointer
            // keeps it alive after the owner lets go of it.
            c->destroyed_ = true;
            GameObject& owner = *c->owner_;
            owner.RefreshComponent(*c, false);
            if (c->awakened_) c->OnDestroy();
            std::erase(owner.components_, c);
        }
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& weak : objects)
            if (auto o = weak.lock()) o->DestroyNow();
    }
}

void World::SwitchScene(const std::string& name) {
    auto builder = sceneBuilders_.find(name);
    // An unknown name returns before anything is torn down, so the current scene stays.
    if (builder == sceneBuilders_.end()) {
        LogError("Cannot load the scene \"" + name + "\": no scene of that name is registered");
        return;
    }
    if (activeScene_) {
        SceneUnloading.Raise(activeScene_->Name());
        // Iterates over a copy, as destroying may change the scene's own list. The container is
        // disposed only after its objects are gone.
        auto roots = activeScene_->roots_;
        for (auto& root : roots) root->DestroyNow();
        activeScene_->GetContainer().Dispose();
        activeScene_.reset();
    }
    if (!projectStarted_) {
        // The project context is built once, before the first scene's own bindings.
        projectStarted_ = true;
        if (projectInstaller_) projectInstaller_(*projectContainer_);
        projectContainer_->Start();
    }

    auto scene = std::make_unique<Scene>(*this, name, *projectContainer_);
    // While this is set, CreateObject files new objects under this scene. The builder and
    // installers run before injection, so bindings exist by the time objects ask for them.
    buildingScene_ = scene.get();
    builder->second(*scene);
    Container& container = scene->GetContainer();
    for (auto& installer : scene->installers_) installer(container);
    for (auto roots = scene->roots_; auto& root : roots) container.InjectGameObject(*root);
    container.Start();

    activeScene_ = std::move(scene);
    buildingScene_ = nullptr;
    // Set before the loop, so an object created while others go live is made live by CreateObject
    // at once; the copied list does not hold it, so it is not done twice.
    activeScene_->live_ = true;
    for (auto roots = activeScene_->roots_; auto& root : roots) root->MakeLive();
    SceneLoaded.Raise(name);
}

void World::SendApplicationPause(bool paused) {
    for (auto roots = lasting_; auto& root : roots) root->SendApplicationPause(paused);
    if (activeScene_)
        for (auto roots = activeScene_->roots_; auto& root : roots) root->SendApplicationPause(paused);
}

// Runs once, whether called directly or by the destructor. The scene goes before the project
// container its own container was built on, and lasting objects go last.
void World::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    pendingScene_.reset();
    if (activeScene_) {
        SceneUnloading.Raise(activeScene_->Name());
        for (auto roots = activeScene_->roots_; auto& root : roots) root->DestroyNow();
        activeScene_->GetContainer().Dispose();
        activeScene_.reset();
    }
    projectContainer_->Dispose();
    for (auto roots = lasting_; auto& root : roots) root->DestroyNow();
    lasting_.clear();
}

}  // namespace platform
