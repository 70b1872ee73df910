/*
 * Owns the root objects of scenes and replaces the active scene, one queued load at a time.
 * LoadScene and LoadSceneAsync only append to pending_. Step works on the front entry and builds
 * its scene with the matching Builder, then Activate destroys the old roots before the new ones
 * wake. The persistent scene stays out of this swap, so roots moved there outlive it.
 */
#include "engine/Scene.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace capy {

Scene::~Scene() { roots_.clear(); }

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> object) {
    GameObject* raw = object.get();
    raw->transform_.parent_ = nullptr;
    raw->transform_.Touch();
    raw->SetScene(this);
    roots_.push_back(std::move(object));
    // Comes last, when roots_ already owns the object, so code that it triggers can find the
    // object in the scene.
    raw->RefreshActive();
    return raw;
}

GameObject* Scene::Find(const std::string& path) const {
    const std::size_t slash = path.find('/');
    const std::string root = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name != root) continue;
        if (slash == std::string::npos) return r.get();
        // For "HUD/Score/Label" this searches root "HUD" for "Score/Label"; when that fails, the
        // loop goes on to later roots of the same name.
        if (Transform* t = r->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

void Scene::SetLoaded(bool loaded) {
    loaded_ = loaded;
    // Iterates over a copy because a root added during RefreshActive could reallocate roots_.
    std::vector<GameObject*> roots;
    for (auto& r : roots_) roots.push_back(r.get());
    for (GameObject* r : roots) r->RefreshActive();
}

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("Untitled", -1)), persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
    active_->loaded_ = true;
    persistent_->loaded_ = true;
}

SceneManager::~SceneManager() = default;

int SceneManager::BuildIndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < build_.size(); ++i)
        if (build_[i].name == name) return static_cast<int>(i);
    return -1;
}

void SceneManager::LoadScene(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    pending_.push_back({buildIndex, op, nullptr, 0});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    // Loading in the background takes a few frames; the build happens on the last of them.
    pending_.push_back({buildIndex, op, nullptr, 3});
    return op;
}

std::vector<Scene*> SceneManager::loadedScenes() const {
    std::vector<Scene*> out;
    if (active_) out.push_back(active_.get());
    out.push_back(persistent_.get());
    return out;
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    if (object.transform().parent() || object.scene() == persistent_.get() || !object.scene()) return;
    auto& roots = object.scene()->roots_;
    for (auto it = roots.begin(); it != roots.end(); ++it) {
        if (it->get() != &object) continue;
        // Ownership must leave the slot before the erase, which would otherwise destroy the
        // object.
        std::unique_ptr<GameObject> self = std::move(*it);
        roots.erase(it);
        object.SetScene(persistent_.get());
        persistent_->roots_.push_back(std::move(self));
        return;
    }
}

void SceneManager::MoveGameObjectToScene(GameObject& object, Scene& scene) {
    if (object.transform().parent() || !object.scene() || object.scene() == &scene) return;
    auto& roots = object.scene()->roots_;
    for (auto it = roots.begin(); it != roots.end(); ++it) {
        if (it->get() != &object) continue;
        std::unique_ptr<GameObject> self = std::move(*it);
        roots.erase(it);
        object.SetScene(&scene);
        scene.roots_.push_back(std::move(self));
        object.RefreshActive();
        return;
    }
}

void SceneManager::UnloadAll() {
    pending_.clear();
    active_.reset();
    persistent_.reset();
    active_ = std::make_unique<Scene>("Untitled", -1);
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    active_->loaded_ = true;
    persistent_->loaded_ = true;
}

void SceneManager::Step() {
    if (pending_.empty()) return;
    Pending& p = pending_.front();
    // Also catches the -1 that BuildIndexOf gives for an unknown name: the load ends as done and
    // the active scene stays.
    if (p.buildIndex < 0 || p.buildIndex >= sceneCountInBuildSettings()) {
        p.op->isDone = true;
        pending_.erase(pending_.begin());
        return;
    }
    if (!p.scene) {
        if (p.framesLeft > 0) {
            --p.framesLeft;
            // An asynchronous load reports 0.3, 0.6 and 0.9 on three successive steps, and the
            // third goes on to build the scene.
            p.op->progress = 0.9f * static_cast<float>(3 - p.framesLeft) / 3.0f;
            if (p.framesLeft > 0) return;
        }
        p.scene = std::make_unique<Scene>(build_[static_cast<std::size_t>(p.buildIndex)].name, p.buildIndex);
        // An entry without a builder gives an empty scene; a builder returning false drops the
        // load and keeps the active scene.
        if (build_[static_cast<std::size_t>(p.buildIndex)].build &&
            !build_[static_cast<std::size_t>(p.buildIndex)].build(*p.scene)) {
            p.op->isDone = true;
            pending_.erase(pending_.begin());
            return;
        }
        p.op->progress = 0.9f;
    }
    // A held load stays at the front with its scene built, so the loads queued behind it wait too.
    if (!p.op->allowSceneActivation) return;
    // Scene and operation are taken out first because the erase ends the life of p, and objects
    // waking in Activate may queue further loads.
    std::unique_ptr<Scene> scene = std::move(p.scene);
    std::shared_ptr<AsyncOperation> op = p.op;
    pending_.erase(pending_.begin());
    Activate(std::move(scene));
    op->progress = 1.0f;
    op->isDone = true;
}

void SceneManager::Activate(std::unique_ptr<Scene> scene) {
    if (active_) {
        Engine& engine = Engine::Current();
        std::vector<GameObject*> roots;
        for (auto& r : active_->roots_) roots.push_back(r.get());
        for (GameObject* r : roots) engine.Destroy(r);
        // Destruction finishes while active_ still holds the old scene; only then is it replaced.
        engine.FlushDestroyed();
    }
    active_ = std::move(scene);
    active_->SetLoaded(true);
}

} // namespace capy
