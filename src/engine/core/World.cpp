/*
 * Owns the game objects and drives them: RunFrame advances the clock, steps a pending scene load,
 * runs starts, fixed steps, updates, routines and late updates, then frees what was destroyed and
 * switches scenes. Activation and enabling call into components at once, while destruction and
 * scene changes wait for the end of the frame. The flags awoken_, enabledCalled_ and started_
 * record which callbacks a component has had, and the other steps rely on them. An exception from
 * a component callback is logged and does not stop the frame.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Engine {

// Worlds nest like a stack: each remembers the one it replaced and restores it when it goes, so
// they must be destroyed in reverse order. The clock is shared, so a new world restarts it from
// zero.
World::World() : previous_(current_) {
    current_ = this;
    Time::Reset();
}

World::~World() {
    // Tear down without callbacks into half-destroyed objects: stop routines, then free everything.
    for (auto& entry : routines_) {
        if (entry->handle) entry->handle.destroy();
    }
    routines_.clear();
    components_.clear();
    pendingStart_.clear();
    objects_.clear();
    subsystems_.clear();
    current_ = previous_;
}

// An exception ends only the callback that threw it; the caller goes on with the next component.
template <typename F>
void World::Invoke(Component* component, const char* callback, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ") + callback + " of '" + component->gameObject()->name() +
                   "': " + e.what());
    } catch (...) {
        Log::Error(std::string("Unknown exception in ") + callback + " of '" + component->gameObject()->name() + "'");
    }
}

void World::InvokeCallback(Component* component, const char* callback, const std::function<void()>& f) {
    Invoke(component, callback, f);
}

// ---------------------------------------------------------------------------------------------
// Objects and lifecycle

GameObject* World::CreateObject(const std::string& name, Transform* parent) {
    // A child joins its parent's scene; a root joins creationSceneId_, which a scene load
    // redirects while it builds.
    const int sceneId = parent ? parent->gameObject()->sceneId() : creationSceneId_;
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(this, name, sceneId)));
    GameObject* object = objects_.back().get();
    if (parent) object->transform()->SetParent(parent, false);
    return object;
}

// Both lists take the component even when its object is inactive; Awake is then left to a later
// Wake.
void World::OnComponentAdded(Component* component) {
    components_.push_back(component);
    pendingStart_.push_back(component);
    GameObject* owner = component->gameObject();
    if (!owner->activeInHierarchy() || !IsSceneLive(owner->sceneId())) return;
    component->awoken_ = true;
    Invoke(component, "Awake", [&] { component->Awake(); });
    // Awake may have disabled or destroyed the component or switched its object off, so all of
    // that is tested again.
    if (component->enabled_ && !component->IsDestroyRequested() && owner->activeInHierarchy()) {
        component->enabledCalled_ = true;
        Invoke(component, "OnEnable", [&] { component->OnEnable(); });
    }
}

// Goes parents first, and gives each component its Awake and OnEnable before the next one's turn.
// The flags are set before each call and skip what has already run, so reactivating an object
// repeats OnEnable but not Awake.
void World::Wake(GameObject* object) {
    if (!object->activeInHierarchy() || object->IsDestroyRequested()) return;
    // Index loop: a callback may add components to this object.
    for (std::size_t i = 0; i < object->components_.size(); ++i) {
        Component* c = object->components_[i].get();
        if (c->IsDestroyRequested()) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            Invoke(c, "Awake", [&] { c->Awake(); });
        }
        if (c->enabled_ && !c->enabledCalled_ && object->activeInHierarchy()) {
            c->enabledCalled_ = true;
            Invoke(c, "OnEnable", [&] { c->OnEnable(); });
        }
    }
    // A copy, because callbacks may reparent children and change the live list.
    const auto children = object->transform()->children();
    for (Transform* child : children) Wake(child->gameObject());
}

// Needs no check of the active state: where OnDisable has already run, enabledCalled_ is false, so
// a part of the tree that was inactive before gets no second call.
void World::Sleep(GameObject* object) {
    for (std::size_t i = 0; i < object->components_.size(); ++i) {
        Component* c = object->components_[i].get();
        StopRoutinesOf(c);
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            Invoke(c, "OnDisable", [&] { c->OnDisable(); });
        }
    }
    const auto children = object->transform()->children();
    for (Transform* child : children) Sleep(child->gameObject());
}

void World::OnActiveChanged(GameObject* object, bool wasActive) {
    // Activating an object in a scene that is still loading wakes nothing; ActivateLoadedScene
    // wakes the tree later.
    const bool isActive = object->activeInHierarchy() && IsSceneLive(object->sceneId());
    if (wasActive == isActive) return;
    if (isActive) {
        Wake(object);
    } else {
        Sleep(object);
    }
}

void World::OnComponentEnabledChanged(Component* c) {
    GameObject* owner = c->gameObject();
    if (!owner->activeInHierarchy() || !IsSceneLive(owner->sceneId()) || c->IsDestroyRequested()) return;
    if (c->enabled_ && !c->enabledCalled_) {
        if (!c->awoken_) {
            c->awoken_ = true;
            Invoke(c, "Awake", [&] { c->Awake(); });
        }
        c->enabledCalled_ = true;
        Invoke(c, "OnEnable", [&] { c->OnEnable(); });
    } else if (!c->enabled_ && c->enabledCalled_) {
        // Unlike Sleep, this leaves the component's routines running.
        c->enabledCalled_ = false;
        Invoke(c, "OnDisable", [&] { c->OnDisable(); });
    }
}

// Only marks and queues; FlushDestroyed runs the callbacks and frees the memory. A null or
// repeated request is ignored. For a game object only the top is queued, and the flush walks the
// subtree again.
void World::Destroy(Object* object) {
    if (!object || object->destroyRequested_) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        // The whole subtree reads as destroyed from now on.
        std::vector<GameObject*> stack{go};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            g->destroyRequested_ = true;
            for (auto& c : g->components_) c->destroyRequested_ = true;
            for (Transform* child : g->transform()->children()) stack.push_back(child->gameObject());
        }
    } else {
        object->destroyRequested_ = true;
    }
    destroyQueue_.push_back(object);
}

void World::DontDestroyOnLoad(GameObject* object) {
    GameObject* root = object->transform()->root()->gameObject();
    if (root->sceneId_ == kPersistentScene) return;
    // Taken before the scene id changes, so OnActiveChanged can tell whether the move brings the
    // tree to life.
    const bool wasLive = IsSceneLive(root->sceneId_) && root->activeInHierarchy();
    root->sceneId_ = kPersistentScene;
    OnActiveChanged(root, wasLive);
}

// A component that was awoken gets OnDestroy, preceded by OnDisable if it was enabled; one that
// never woke gets neither. Clearing the flags first makes a second call do nothing, as when a
// component and its object are destroyed in the same frame.
void World::DestroyComponentNow(Component* c) {
    StopRoutinesOf(c);
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        Invoke(c, "OnDisable", [&] { c->OnDisable(); });
    }
    if (c->awoken_) {
        c->awoken_ = false;
        Invoke(c, "OnDestroy", [&] { c->OnDestroy(); });
    }
}

// Runs callbacks only, children before their parent; the memory is freed later, in FlushDestroyed.
void World::DestroyNow(GameObject* object) {
    const auto children = object->transform()->children();
    for (Transform* child : children) DestroyNow(child->gameObject());
    for (std::size_t i = 0; i < object->components_.size(); ++i) DestroyComponentNow(object->components_[i].get());
}

// Works in rounds: run the callbacks for a batch, take the dead out of the lists, then free them.
// Freeing comes last because the callbacks and the sweeps still read the dead objects.
void World::FlushDestroyed() {
    while (!destroyQueue_.empty()) {
        // Callbacks below may destroy more; those are handled in the next round.
        std::vector<std::shared_ptr<ObjectToken>> batch;
        for (Object* o : destroyQueue_) batch.push_back(o->Token());
        destroyQueue_.clear();

        std::vector<GameObject*> deadObjects;
        std::vector<Component*> deadComponents;
        for (const auto& token : batch) {
            Object* o = token->object;
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                DestroyNow(go);
                std::vector<GameObject*> stack{go};
                while (!stack.empty()) {
                    GameObject* g = stack.back();
                    stack.pop_back();
                    deadObjects.push_back(g);
                    for (auto& c : g->components_) deadComponents.push_back(c.get());
                    for (Transform* child : g->transform()->children()) stack.push_back(child->gameObject());
                }
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                DestroyComponentNow(c);
                deadComponents.push_back(c);
            }
        }

        const std::unordered_set<Component*> deadSet(deadComponents.begin(), deadComponents.end());
        std::erase_if(components_, [&](Component* c) { return deadSet.count(c) != 0; });
        std::erase_if(pendingStart_, [&](Component* c) { return deadSet.count(c) != 0; });
        for (auto& entry : routines_) {
            // A routine still running must not keep a pointer to a freed component; with no owner
            // it is never resumed again, and ResumeRoutines frees it.
            if (deadSet.count(entry->owner) != 0) entry->owner = nullptr;
        }

        const std::unordered_set<GameObject*> deadObjectSet(deadObjects.begin(), deadObjects.end());
        // Lone components first (their objects live on).
        for (Component* c : deadComponents) {
            GameObject* owner = c->gameObject();
            if (deadObjectSet.count(owner) != 0) continue;
            std::erase_if(owner->components_, [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        for (GameObject* g : deadObjects) {
            Transform* parent = g->transform()->parent();
            // Only the top of a dead subtree can have a living parent, whose child list would
            // otherwise keep a dangling pointer.
            if (parent && deadObjectSet.count(parent->gameObject()) == 0) parent->DetachChild(g->transform());
        }
        for (auto& owned : objects_) {
            // Slots turn null first and are swept afterwards, so the vector does not shift while
            // destructors run.
            if (owned && deadObjectSet.count(owned.get()) != 0) owned.reset();
        }
        std::erase_if(objects_, [](const std::unique_ptr<GameObject>& p) { return !p; });
    }
}

// ---------------------------------------------------------------------------------------------
// Frame

void World::RunStarts() {
    const std::uint64_t frame = Time::frameCount();
    std::vector<Component*> ready;
    for (Component* c : pendingStart_) {
        // A component created in frame 5 starts in frame 6, before that frame's fixed steps and
        // Update. One that is inactive or disabled stays in the list until it is ready.
        if (c->createdAtFrame_ < frame && c->awoken_ && c->isActiveAndEnabled()) ready.push_back(c);
    }
    if (ready.empty()) return;
    const std::unordered_set<Component*> readySet(ready.begin(), ready.end());
    // Taken off the list before the callbacks, since a Start may add components to it.
    std::erase_if(pendingStart_, [&](Component* c) { return readySet.count(c) != 0; });
    for (Component* c : ready) {
        if (c->IsDestroyRequested()) continue;
        c->started_ = true;
        Invoke(c, "Start", [&] { c->Start(); });
    }
}

void World::RunPhase(void (Component::*phase)(), const char* name) {
    // The count is fixed up front, so the pass does not reach components added during it.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count && i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c->started_ || !c->isActiveAndEnabled() || !IsSceneLive(c->gameObject()->sceneId())) continue;
        Invoke(c, name, [&] { (c->*phase)(); });
    }
}

void World::RunFrame(float unscaledDeltaTime) {
    Time::BeginFrame(unscaledDeltaTime);
    StepLoad();
    RunStarts();

    // Scaled time is paid out in fixed steps and the rest carried over: 0.05 s with a step of 0.02
    // s runs two steps and leaves 0.01 s.
    fixedAccumulator_ += Time::deltaTime_;
    int steps = 0;
    // A small tolerance keeps 0.04 s from making only one step through rounding.
    while (fixedAccumulator_ + 1e-6f >= Time::fixedDeltaTime_ && steps < kMaxPhysicsStepsPerFrame) {
        // While this is set, deltaTime() returns the fixed step, for FixedUpdate and for
        // onPhysicsStep listeners.
        Time::SetInFixedStep(true);
        RunPhase(&Component::FixedUpdate, "FixedUpdate");
        onPhysicsStep.Raise();
        Time::SetInFixedStep(false);
        fixedAccumulator_ -= Time::fixedDeltaTime_;
        ++steps;
    }
    // At the step limit the backlog is cut to one step at most, so one slow frame does not burden
    // many later ones.
    if (steps == kMaxPhysicsStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, Time::fixedDeltaTime_);
    if (fixedAccumulator_ < 0.0f) fixedAccumulator_ = 0.0f;

    RunPhase(&Component::Update, "Update");
    ResumeRoutines();
    RunPhase(&Component::LateUpdate, "LateUpdate");

    FlushDestroyed();
    // An immediate load switches at the end of a frame, after the callbacks of that frame; an
    // async one also needs its steps done and allowSceneActivation set.
    if (loading_) {
        const bool complete = loading_->load && loading_->load->done_ >= loading_->load->steps_.size();
        if (loading_->immediate || (complete && loading_->operation->allowSceneActivation)) ActivateLoadedScene();
    }
}

// ---------------------------------------------------------------------------------------------
// Scenes

void World::RegisterScene(const std::string& name, SceneBuilder builder) { scenes_[name] = std::move(builder); }

void World::LoadScene(const std::string& name) { BeginLoad(name, true); }

// If another load is pending, the request is ignored and the operation returned is that load's.
std::shared_ptr<AsyncOperation> World::LoadSceneAsync(const std::string& name) {
    BeginLoad(name, false);
    return loading_->operation;
}

void World::BeginLoad(const std::string& name, bool immediate) {
    if (!HasScene(name)) throw std::invalid_argument("Scene '" + name + "' is not registered");
    if (loading_) {
        Log::Warning("Scene '" + name + "' requested while '" + loading_->name + "' is loading; ignored");
        return;
    }
    loading_ = std::make_unique<PendingLoad>();
    loading_->name = name;
    loading_->operation = std::make_shared<AsyncOperation>();
    // Each load gets a fresh id, so a scene can be reloaded while its old objects still exist.
    loading_->sceneId = nextSceneId_++;
    loading_->immediate = immediate;
}

// The first call runs the scene's builder, and each later call runs one step. Roots created here
// get the loading scene's id, so their components stay asleep until activation.
void World::StepLoad() {
    if (!loading_ || loading_->immediate) return;
    PendingLoad& p = *loading_;
    const int previousCreationScene = creationSceneId_;
    creationSceneId_ = p.sceneId;
    if (!p.load) {
        p.load = std::make_unique<SceneLoad>(p.name);
        scenes_.at(p.name)(*p.load);
    } else if (p.load->done_ < p.load->steps_.size()) {
        p.load->steps_[p.load->done_++]();
    }
    creationSceneId_ = previousCreationScene;
    // The builder counts as one unit: with 3 steps the progress goes 0.225, 0.45, 0.675, 0.9, and
    // activation sets it to 1.
    const float total = static_cast<float>(p.load->steps_.size() + 1);
    const float done = static_cast<float>(p.load->done_ + 1);
    p.operation->progress_ = 0.9f * done / total;
}

void World::ActivateLoadedScene() {
    // Emptying loading_ first lets callbacks during the switch request the next scene.
    std::unique_ptr<PendingLoad> p = std::move(loading_);
    const int previousCreationScene = creationSceneId_;
    creationSceneId_ = p->sceneId;
    // An immediate load has built nothing yet and does all of it here, while the old scene still
    // exists.
    if (!p->load) {
        p->load = std::make_unique<SceneLoad>(p->name);
        scenes_.at(p->name)(*p->load);
    }
    while (p->load->done_ < p->load->steps_.size()) p->load->steps_[p->load->done_++]();
    creationSceneId_ = previousCreationScene;

    for (GameObject* root : RootObjects(activeSceneId_)) Destroy(root);
    FlushDestroyed();

    // The new id must be active before Wake, or components added during an Awake would count as
    // outside a live scene and stay asleep.
    activeSceneId_ = p->sceneId;
    activeSceneName_ = p->name;
    creationSceneId_ = activeSceneId_;
    for (GameObject* root : RootObjects(activeSceneId_)) Wake(root);
    p->operation->progress_ = 1.0f;
    p->operation->done_ = true;
    onSceneChanged.Raise(activeSceneName_);
}

// ---------------------------------------------------------------------------------------------
// Queries

GameObject* World::Find(const std::string& name) const {
    // Scans in creation order and returns the first match; inactive, marked and still loading
    // objects are passed over.
    for (const auto& o : objects_) {
        if (o && !o->IsDestroyRequested() && IsSceneLive(o->sceneId()) && o->activeInHierarchy() && o->name() == name)
            return o.get();
    }
    return nullptr;
}

GameObject* World::FindWithTag(const std::string& tag) const {
    for (const auto& o : objects_) {
        if (o && !o->IsDestroyRequested() && IsSceneLive(o->sceneId()) && o->activeInHierarchy() && o->tag() == tag)
            return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> World::RootObjects(int sceneId) const {
    std::vector<GameObject*> roots;
    // Unlike Find, this includes inactive and marked objects.
    for (const auto& o : objects_) {
        if (o && !o->transform()->parent() && o->sceneId_ == sceneId) roots.push_back(o.get());
    }
    return roots;
}

std::size_t World::ObjectCount() const { return objects_.size(); }

// ---------------------------------------------------------------------------------------------
// Routines

RoutineHandle World::StartRoutine(Component* owner, Routine routine) {
    if (!routine.Valid()) return {};
    // On refusal the routine is freed without having run, and the returned handle has id 0.
    if (!owner || !owner->isActiveAndEnabled()) {
        Log::Warning("A routine cannot start on an inactive or destroyed object" +
                     std::string(owner ? " ('" + owner->gameObject()->name() + "')" : ""));
        return {};
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextRoutineId_++;
    entry->handle = routine.Release();
    entry->owner = owner;
    // The entry does not move when routines_ grows. It must be listed before the body runs, since
    // the body may start, stop or await other routines.
    RoutineEntry* raw = entry.get();
    routines_.push_back(std::move(entry));
    const RoutineHandle handle{raw->id};
    Resume(*raw);
    return handle;
}

// Runs the body to its next wait or its end; false means the routine is over and its frame freed.
// Calls nest when a routine starts another, so the outer runningRoutine_ is kept and put back.
bool World::Resume(RoutineEntry& entry) {
    RoutineEntry* outer = runningRoutine_;
    runningRoutine_ = &entry;
    // A coroutine frame must not be destroyed while its body runs, so the stop functions then only
    // set stopped, and the frame is freed below.
    entry.running = true;
    entry.handle.resume();
    entry.running = false;
    runningRoutine_ = outer;

    auto& promise = entry.handle.promise();
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            Log::Error("Exception in a routine of '" +
                       (entry.owner ? entry.owner->gameObject()->name() : std::string("?")) + "': " + e.what());
        } catch (...) {
            Log::Error("Unknown exception in a routine");
        }
        entry.stopped = true;
    }
    if (entry.handle.done() || entry.stopped) {
        entry.handle.destroy();
        entry.handle = {};
        entry.stopped = true;
        return false;
    }
    return true;
}

void World::ResumeRoutines() {
    const std::uint64_t frame = Time::frameCount();
    std::vector<RoutineEntry*> snapshot;
    snapshot.reserve(routines_.size());
    // Bodies may start routines and grow routines_; the new ones have already run to their first
    // wait and are not visited in this pass.
    for (auto& e : routines_) snapshot.push_back(e.get());
    for (RoutineEntry* e : snapshot) {
        if (e->stopped || !e->handle || !e->owner) continue;
        // An object marked for destruction no longer acts, even before it is gone.
        if (e->owner->IsDestroyRequested()) continue;
        const RoutineWait& wait = e->handle.promise().wait;
        // WaitForSeconds{0} awaited in frame 5 therefore resumes in frame 6 at the earliest.
        if (wait.suspendedAtFrame >= frame) continue;
        bool ready = false;
        switch (wait.kind) {
            case RoutineWait::Kind::None:
            case RoutineWait::Kind::Frame: ready = true; break;
            case RoutineWait::Kind::ScaledTime: ready = Time::time() + 1e-9 >= wait.until; break;
            case RoutineWait::Kind::RealTime: ready = Time::unscaledTime() + 1e-9 >= wait.until; break;
            // An empty condition never becomes ready. A child is listed after its parent, so a
            // parent whose child ends in this pass resumes in the next frame.
            case RoutineWait::Kind::Condition: ready = wait.condition && wait.condition(); break;
        }
        if (ready) Resume(*e);
    }
    // Entries are erased only after the pass, because the snapshot points at them.
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) {
        if (!e->owner && e->handle && !e->running) {
            e->handle.destroy();
            e->handle = {};
        }
        return !e->handle && !e->running;
    });
}

void World::StopRoutine(RoutineHandle handle) {
    for (auto& e : routines_) {
        if (e->id != handle.id) continue;
        e->stopped = true;
        if (!e->running && e->handle) {
            // Destroying the frame also destroys the promise, which marks the routine finished, so
            // a parent waiting on it goes on.
            e->handle.destroy();
            e->handle = {};
        }
    }
}

// Covers awaited children too, as they run under their parent's owner.
void World::StopRoutinesOf(const Component* owner) {
    for (auto& e : routines_) {
        if (e->owner != owner) continue;
        e->stopped = true;
        if (!e->running && e->handle) {
            e->handle.destroy();
            e->handle = {};
        }
    }
}

std::size_t World::RoutineCount() const {
    std::size_t n = 0;
    for (const auto& e : routines_) n += (e->handle && !e->stopped) ? 1 : 0;
    return n;
}

// Starts the child under the running routine's owner and makes that routine wait for the child's
// finished flag. An empty child gives a ready awaiter, so the parent goes on at once.
detail::RoutinePromise::Awaiter World::AwaitChild(Routine&& child) {
    RoutineEntry* parent = runningRoutine_;
    auto h = child.Release();
    if (!h) return detail::RoutinePromise::Awaiter{nullptr, {}, true};
    // Held separately, because the child's frame may be gone by the time StartRoutine returns.
    auto shared = h.promise().shared;
    if (!parent) {
        // Release gave up ownership, so the frame has to be freed by hand before the throw.
        h.destroy();
        throw std::logic_error("A routine can only be awaited from inside a routine");
    }
    StartRoutine(parent->owner, Routine(h));
    auto& promise = parent->handle.promise();
    // True when the child ended or failed in its first run, or was refused; the parent then
    // continues without giving up a frame.
    if (shared->finished) return detail::RoutinePromise::Awaiter{&promise, {}, true};
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::Condition;
    wait.suspendedAtFrame = Time::frameCount();
    wait.condition = [shared] { return shared->finished; };
    return detail::RoutinePromise::Awaiter{&promise, std::move(wait), false};
}

}  // namespace Engine
