#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace capy {

class GameObject;

/// A loaded scene: a name, its build index and the root objects it owns.
class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }

    /// Takes ownership of a detached object as the last root; its activation runs when the
    /// scene is loaded.
    GameObject* AddRoot(std::unique_ptr<GameObject> object);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    /// A root by name, or an object by a '/'-joined path from a root.
    GameObject* Find(const std::string& path) const;

private:
    friend class SceneManager;
    friend class Transform;
    friend class GameObject;
    friend class Engine;

    void SetLoaded(bool loaded);

    std::string name_;
    int buildIndex_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

/// Progress of an asynchronous scene load. Progress stops at exactly 0.9 while
/// allowSceneActivation is false and reaches 1 when the scene is active.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
};

/// Scenes by build index; builds them through a builder (the resource store's scene loader),
/// loads them synchronously or over several frames, and keeps the survivors' scene.
class SceneManager {
public:
    /// Fills a fresh scene; false when the scene cannot be built (then the load is abandoned).
    using Builder = std::function<bool(Scene&)>;
    struct Entry {
        std::string name;
        Builder build;
    };

    SceneManager();
    ~SceneManager();

    void SetBuildScenes(std::vector<Entry> scenes) { build_ = std::move(scenes); }
    int sceneCountInBuildSettings() const { return static_cast<int>(build_.size()); }
    int BuildIndexOf(const std::string& name) const;

    /// Replaces the loaded scenes by scene `buildIndex` at the next scene-loading step.
    void LoadScene(int buildIndex);
    /// Starts loading scene `buildIndex` in the background; the returned operation stays valid
    /// until the load is done and the next load starts.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    Scene* activeScene() const { return active_.get(); }
    /// The scene of objects marked to survive scene changes.
    Scene& persistentScene() { return *persistent_; }
    /// Every loaded scene, the persistent one last.
    std::vector<Scene*> loadedScenes() const;

    /// Moves a root object into the persistent scene.
    void DontDestroyOnLoad(GameObject& object);
    /// Moves a root object into `scene` as its last root (the object pool uses it to hand a parked
    /// object back to the active scene).
    void MoveGameObjectToScene(GameObject& object, Scene& scene);

    /// Drops every scene without callbacks (engine shutdown, after destruction ran).
    void UnloadAll();
    /// Advances pending loads; the engine calls it once a frame.
    void Step();

private:
    struct Pending {
        int buildIndex;
        std::shared_ptr<AsyncOperation> op;
        std::unique_ptr<Scene> scene;
        int framesLeft;
    };
    void Activate(std::unique_ptr<Scene> scene);

    std::vector<Entry> build_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<Pending> pending_;
};

} // namespace capy
