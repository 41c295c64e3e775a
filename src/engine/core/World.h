#pragma once
// The world: every scene object, the loaded scenes, the frame loop phases, routines and deferred
// destruction. One world is current at a time (the app's, or a test's).
//
// A frame (RunFrame): time advances; a background scene load takes one step; pending Starts run;
// physics steps of 0.02 s of scaled time run FixedUpdate; Update; routines resume; LateUpdate;
// then destroyed objects go and a finished scene load is activated.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace Engine {

class SceneLoad;
using SceneBuilder = std::function<void(SceneLoad&)>;

// Handed to a scene builder: objects it creates go into the scene being loaded. Work added with
// AddStep runs one step per frame, so a large scene loads over several frames with a progress.
class SceneLoad {
public:
    explicit SceneLoad(std::string name) : name_(std::move(name)) {}
    const std::string& sceneName() const { return name_; }
    void AddStep(std::function<void()> step) { steps_.push_back(std::move(step)); }

private:
    friend class World;
    std::string name_;
    std::vector<std::function<void()>> steps_;
    std::size_t done_ = 0;
};

// Progress of a scene change. While activation is held, progress stops at 0.9.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

private:
    friend class World;
    float progress_ = 0.0f;
    bool done_ = false;
};

class World {
public:
    static constexpr int kPersistentScene = -1;
    static constexpr int kMaxPhysicsStepsPerFrame = 8;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current() { return current_; }

    // One frame with the given unscaled duration in seconds.
    void RunFrame(float unscaledDeltaTime);

    GameObject* CreateObject(const std::string& name, Transform* parent = nullptr);
    void Destroy(Object* object);
    void DontDestroyOnLoad(GameObject* object);

    // Scenes.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return scenes_.count(name) != 0; }
    std::vector<std::string> SceneNames() const {
        std::vector<std::string> names;
        for (const auto& [name, builder] : scenes_) names.push_back(name);
        return names;
    }
    // Loads at the end of this frame, replacing the current scene.
    void LoadScene(const std::string& name);
    // Loads over the coming frames; activation waits for allowSceneActivation.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    const std::string& activeSceneName() const { return activeSceneName_; }
    int activeSceneId() const { return activeSceneId_; }
    // The scene that objects created now go into: the one being built while a load runs.
    int creationSceneId() const { return creationSceneId_; }
    bool IsSceneLoading() const { return static_cast<bool>(loading_); }
    // Raised after a new scene became active, with its name.
    Event<const std::string&> onSceneChanged;
    // Raised once per physics step after FixedUpdate (the physics layer hooks in here).
    Event<> onPhysicsStep;

    // Per-world state of an engine subsystem (the physics world), made on first use from this
    // world and freed after every object, so components may release their parts in it.
    template <typename T>
    T& Subsystem() {
        std::shared_ptr<void>& slot = subsystems_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>(*this);
        return *static_cast<T*>(slot.get());
    }
    // Runs a callback of a component under the per-component exception catch.
    void InvokeCallback(Component* component, const char* callback, const std::function<void()>& f);

    // Queries over live objects of every loaded scene.
    GameObject* Find(const std::string& name) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> RootObjects(int sceneId) const;
    std::size_t ObjectCount() const;
    template <typename T>
    T* FindObjectOfType() const {
        for (const auto& o : objects_) {
            if (!o || o->IsDestroyRequested() || !IsSceneLive(o->sceneId()) || !o->activeInHierarchy()) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (const auto& o : objects_) {
            if (!o || o->IsDestroyRequested() || !IsSceneLive(o->sceneId()) || !o->activeInHierarchy()) continue;
            for (T* t : o->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }

    // Routines.
    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutinesOf(const Component* owner);
    std::size_t RoutineCount() const;

    // Used by GameObject and Component.
    bool IsSceneLive(int sceneId) const { return sceneId == kPersistentScene || sceneId == activeSceneId_; }
    void OnComponentAdded(Component* component);
    void OnActiveChanged(GameObject* object, bool wasActive);
    void OnComponentEnabledChanged(Component* component);
    detail::RoutinePromise::Awaiter AwaitChild(Routine&& child);

private:
    struct RoutineEntry {
        std::uint64_t id = 0;
        Routine::Handle handle;
        Component* owner = nullptr;
        bool running = false;
        bool stopped = false;
    };
    struct PendingLoad {
        std::string name;
        std::unique_ptr<SceneLoad> load;
        std::shared_ptr<AsyncOperation> operation;
        int sceneId = 0;
        bool immediate = false;
    };

    template <typename F>
    void Invoke(Component* component, const char* callback, F&& f);
    void Wake(GameObject* object);
    void Sleep(GameObject* object);
    void RunStarts();
    void RunPhase(void (Component::*phase)(), const char* name);
    void ResumeRoutines();
    bool Resume(RoutineEntry& entry);
    void FlushDestroyed();
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void BeginLoad(const std::string& name, bool immediate);
    void StepLoad();
    void ActivateLoadedScene();

    static inline World* current_ = nullptr;
    World* previous_ = nullptr;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    std::vector<Component*> pendingStart_;
    std::vector<Object*> destroyQueue_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::uint64_t nextRoutineId_ = 1;
    RoutineEntry* runningRoutine_ = nullptr;

    std::map<std::string, SceneBuilder> scenes_;
    std::string activeSceneName_;
    int activeSceneId_ = 0;
    int nextSceneId_ = 1;
    int creationSceneId_ = 0;
    std::unique_ptr<PendingLoad> loading_;
    float fixedAccumulator_ = 0.0f;
    std::map<std::type_index, std::shared_ptr<void>> subsystems_;
};

}  // namespace Engine
