#pragma once
#include "engine/Engine.h"
#include "engine/TypeName.h"

namespace capy {

/// Component base of the game's managers: one live instance per type, found in the loaded
/// scenes or created on demand. A second copy destroys its own object when it wakes.
template <class T>
class Singleton : public Component {
public:
    /// Survives scene changes unless the scene author sets this.
    bool canDestroyOnLoad = false;

    /// The registered live instance; else the first active T in the loaded scenes; else a new
    /// object named after the type carrying a fresh T. Never empty while an engine runs.
    /// Creates a scene object when no T exists, so a call made while none should (before the
    /// scene is loaded, or while it is torn down) leaves one behind; InstanceIfAlive only looks.
    static T* Instance() {
        if (T* live = instance_.get()) return live;
        Engine& engine = Engine::Current();
        if (T* found = engine.FindObjectOfType<T>()) {
            instance_ = found;
            return found;
        }
        GameObject* go = engine.CreateGameObject(SimpleTypeName<T>());
        T* made = go->AddComponent<T>();
        instance_ = made;
        return made;
    }
    /// The registered instance without searching or creating (nullptr when none is alive).
    static T* InstanceIfAlive() { return instance_.get(); }

    void Awake() override {
        T* live = instance_.get();
        if (live && live != static_cast<T*>(this)) {
            Engine::Current().Destroy(&gameObject());
            return;
        }
        instance_ = static_cast<T*>(this);
        if (!canDestroyOnLoad) Engine::Current().scenes().DontDestroyOnLoad(gameObject());
    }

private:
    static inline Handle<T> instance_;
};

} // namespace capy
