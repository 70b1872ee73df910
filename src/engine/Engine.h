#pragma once
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/EventBus.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"

namespace capy {

class Engine;

/// A subsystem that plugs into the frame: tweens, physics, drawing, audio... Created on first
/// use through Engine::Service<T>() and ticked in creation order.
class EngineService {
public:
    virtual ~EngineService() = default;
    /// After input, before scene loading.
    virtual void BeginFrame() {}
    /// After delayed calls: the tween step.
    virtual void LateFrame() {}
    /// After end-of-frame destruction: drawing.
    virtual void EndFrame() {}
};

/// The running engine: time, input, scenes, the frame loop, routines, delayed calls, the event
/// bus and the services. One is current at a time (the last constructed); game code reaches it
/// through Engine::Current().
///
/// Frame order: input, scene loading, pending Start calls, Update in hierarchy order, timed
/// routines, delayed calls and delayed events, service LateFrame (tweens), end-of-frame
/// destruction, service EndFrame (draw).
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The current engine. Needs one to exist.
    static Engine& Current();
    static bool HasCurrent();

    Time& time() { return time_; }
    Input& input() { return input_; }
    Screen& screen() { return screen_; }
    SceneManager& scenes() { return scenes_; }
    EventBus& events() { return events_; }

    /// The service of type T, created on first use with T(Engine&) or T().
    template <class T>
    T& Service() {
        auto it = services_.find(std::type_index(typeid(T)));
        if (it != services_.end()) return static_cast<T&>(*it->second);
        std::unique_ptr<T> made;
        if constexpr (std::is_constructible_v<T, Engine&>) made = std::make_unique<T>(*this);
        else made = std::make_unique<T>();
        T& ref = *made;
        serviceOrder_.push_back(made.get());
        services_.emplace(std::type_index(typeid(T)), std::move(made));
        return ref;
    }
    template <class T>
    T* FindService() {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    /// Runs one frame. `realDelta` (seconds) matters only when time is not fixed.
    void Frame(double realDelta = Time::FIXED_STEP);

    /// Creates an empty object: under `parent`, or as the last root of the active scene.
    GameObject* CreateGameObject(const std::string& name, Transform* parent = nullptr);
    /// Attaches a detached object under `parent` (or as a root of the active scene); its
    /// activation callbacks run now when it ends up active.
    GameObject* Attach(std::unique_ptr<GameObject> object, Transform* parent = nullptr);
    /// Destroys the object and its descendants at the end of the frame.
    void Destroy(GameObject* object);
    /// Destroys one component at the end of the frame.
    void Destroy(Component* component);
    /// Runs the end-of-frame destruction now (used by tests and by scene unloading).
    void FlushDestroyed();

    /// The first active component of type T in the loaded scenes, in hierarchy order.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) {
        T* found = nullptr;
        ForEachObject(
            [&](GameObject& go) {
                if (found || go.IsPendingDestroy()) return;
                if (!includeInactive && !go.activeInHierarchy()) return;
                found = go.GetComponent<T>();
            },
            includeInactive);
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        ForEachObject(
            [&](GameObject& go) {
                if (go.IsPendingDestroy() || (!includeInactive && !go.activeInHierarchy())) return;
                go.ForEachComponent<T>([&out](T* t) { out.push_back(t); });
            },
            includeInactive);
        return out;
    }
    /// Visits every object of the loaded scenes depth-first in hierarchy order.
    void ForEachObject(const std::function<void(GameObject&)>& visit, bool includeInactive = true);
    /// An object by its '/'-joined path from a scene root, searched in every loaded scene.
    GameObject* FindByPath(const std::string& path);

    // Scheduler entry points used by Component.
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutinesOf(const Component& owner);
    void ScheduleInvoke(Component& owner, std::string key, std::function<void()> call, float seconds);
    void CancelInvoke(const Component& owner, const std::string& key);
    bool IsInvoking(const Component& owner, const std::string& key) const;
    std::size_t runningRoutineCount() const;

private:
    struct RoutineEntry {
        std::uint64_t id;
        const Component* owner;
        std::weak_ptr<LifeToken> ownerToken;
        Routine::Handle handle;
        bool dead = false;
    };
    struct InvokeEntry {
        const Component* owner;
        std::weak_ptr<LifeToken> ownerToken;
        std::string key;
        std::function<void()> call;
        double due;
        std::int64_t sinceFrame;
        bool dead = false;
    };

    void RunStartsAndUpdates();
    void StepRoutines();
    void StepInvokes();
    void ResumeRoutine(RoutineEntry& entry);
    void ReapRoutines();
    bool WaitIsOver(const RoutineWait& wait) const;
    void DestroyNow(GameObject* object);

    Time time_;
    Input input_;
    Screen screen_;
    SceneManager scenes_;
    EventBus events_;
    std::unordered_map<std::type_index, std::unique_ptr<EngineService>> services_;
    std::vector<EngineService*> serviceOrder_;
    std::list<RoutineEntry> routines_;
    std::list<InvokeEntry> invokes_;
    std::vector<Handle<GameObject>> destroyObjects_;
    std::vector<Handle<Component>> destroyComponents_;
    std::uint64_t nextRoutineId_ = 1;
    int resumeDepth_ = 0;
    Engine* previous_ = nullptr;
};

/// Shorthands over Engine::Current().
inline void Destroy(GameObject* object) { Engine::Current().Destroy(object); }
inline void Destroy(Component* component) { Engine::Current().Destroy(component); }

} // namespace capy
