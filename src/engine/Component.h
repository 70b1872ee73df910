#pragma once
#include <functional>
#include <string>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace capy {

class GameObject;
class Transform;
class Reflector;

/// Base of every behaviour attached to a scene object. Lifecycle: Awake when the object first
/// becomes active in the hierarchy, OnEnable on each activation, Start once before the first
/// Update, OnDisable on deactivation, OnDestroy at destruction (end of frame).
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    /// Enables or disables this component; OnEnable/OnDisable follow when the object is active.
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool IsPendingDestroy() const { return pendingDestroy_; }

    /// The registered type name (the template and inspector name); empty for unregistered types.
    virtual std::string TypeName() const { return {}; }
    /// Lists the authored fields for the template loader, the inspector and the tests.
    virtual void Reflect(Reflector&) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    /// Starts a timed routine owned by this component; it runs at once up to its first wait.
    /// Refused (empty handle) while the object is inactive. Stops when the object is
    /// deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    /// Calls `method` on this component after `seconds` of game time, while it lives.
    template <class T>
    void Invoke(void (T::*method)(), float seconds) {
        T* self = static_cast<T*>(this);
        ScheduleInvoke(
            MethodKey(method), [self, method] { (self->*method)(); }, seconds);
    }
    /// Cancels pending delayed calls of `method` (or all of them).
    template <class T>
    void CancelInvoke(void (T::*method)()) {
        CancelInvokeKey(MethodKey(method));
    }
    void CancelInvoke() { CancelInvokeKey({}); }
    template <class T>
    bool IsInvoking(void (T::*method)()) const {
        return IsInvokingKey(MethodKey(method));
    }

private:
    friend class GameObject;
    friend class Engine;

    template <class M>
    static std::string MethodKey(M method) {
        return std::string(reinterpret_cast<const char*>(&method), sizeof(method));
    }
    void ScheduleInvoke(std::string key, std::function<void()> call, float seconds);
    void CancelInvokeKey(const std::string& key);
    bool IsInvokingKey(const std::string& key) const;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;
    bool pendingDestroy_ = false;
};

} // namespace capy
