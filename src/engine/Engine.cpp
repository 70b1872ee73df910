/*
 * Runs the game frame by frame and owns the lifetime of objects, routines, delayed calls and
 * services. Destroy only marks and queues; FlushDestroyed later sends the callbacks and frees,
 * which lets a frame work with raw pointers. Routines and delayed calls sit in lists whose entries
 * are first marked dead and erased afterwards, because the code they run may start or cancel
 * others. Each entry also holds a weak life token, checked before its owner is touched.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <cassert>

namespace capy {

namespace {
Engine* g_current = nullptr;
} // namespace

namespace detail {
std::int64_t CurrentFrame() { return Engine::Current().time().frameCount(); }
double CurrentTime() { return Engine::Current().time().time(); }
double CurrentRealtime() { return Engine::Current().time().unscaledTime(); }
} // namespace detail

// Engines nest: the previous one is remembered here and made current again by the destructor, so
// they must be destroyed in reverse order of construction.
Engine::Engine() : previous_(g_current) { g_current = this; }

Engine::~Engine() {
    // Tear the scenes down with their callbacks while the services still exist.
    for (Scene* scene : scenes_.loadedScenes()) {
        std::vector<GameObject*> roots;
        for (auto& r : scene->roots()) roots.push_back(r.get());
        for (GameObject* r : roots) Destroy(r);
    }
    FlushDestroyed();
    // The list holds bare coroutine handles, so the frames of routines that are still waiting must
    // be destroyed by hand.
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    invokes_.clear();
    scenes_.SetBuildScenes({});
    scenes_.UnloadAll();
    // Newest first: a service requested by another's constructor enters the order before it, and
    // so outlives it. The map has no order of its own, hence the search by pointer.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) {
        for (auto s = services_.begin(); s != services_.end(); ++s)
            if (s->second.get() == *it) {
                services_.erase(s);
                break;
            }
    }
    g_current = previous_;
}

Engine& Engine::Current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

void Engine::Frame(double realDelta) {
    // The clock moves first, since waits, delayed calls and delayed events are all compared with
    // the new time and frame number.
    time_.Advance(realDelta);
    input_.BeginFrame();
    // Indexed: a service may be created while another runs (an input handler starting a tween).
    for (std::size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->BeginFrame();
    scenes_.Step();
    RunStartsAndUpdates();
    StepRoutines();
    StepInvokes();
    events_.Step(time_.time());
    for (std::size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->LateFrame();
    FlushDestroyed();
    for (std::size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->EndFrame();
}

void Engine::ForEachObject(const std::function<void(GameObject&)>& visit, bool includeInactive) {
    std::function<void(GameObject&)> walk = [&](GameObject& go) {
        // Returning here skips the whole subtree, as nothing below an inactive object is active in
        // the hierarchy.
        if (!includeInactive && !go.activeInHierarchy()) return;
        visit(go);
        // Copied after the visit, so children that the visit adds to this object are walked too,
        // while later changes to the child list cannot disturb the loop.
        std::vector<GameObject*> children;
        for (int i = 0; i < go.transform().childCount(); ++i)
            children.push_back(&go.transform().GetChild(i)->gameObject());
        for (GameObject* c : children) walk(*c);
    };
    for (Scene* scene : scenes_.loadedScenes()) {
        std::vector<GameObject*> roots;
        for (auto& r : scene->roots()) roots.push_back(r.get());
        for (GameObject* r : roots) walk(*r);
    }
}

GameObject* Engine::FindByPath(const std::string& path) {
    for (Scene* scene : scenes_.loadedScenes())
        if (GameObject* go = scene->Find(path)) return go;
    return nullptr;
}

void Engine::RunStartsAndUpdates() {
    // The list is fixed before any callback runs, so components added by a Start or Update wait
    // for the next frame. Disabled ones are included, and the state is tested again just before
    // each call because an earlier callback may have changed it.
    std::vector<Component*> live;
    ForEachObject(
        [&](GameObject& go) {
            for (auto& c : go.components()) live.push_back(c.get());
        },
        false);
    // Raw pointers stay valid for the whole frame: destruction waits for its end.
    for (Component* c : live) {
        if (!c->started_ && c->isActiveAndEnabled() && !c->pendingDestroy_) {
            c->started_ = true;
            c->Start();
        }
    }
    // A second pass, so every Start of this frame has run before the first Update.
    for (Component* c : live)
        if (c->started_ && c->isActiveAndEnabled() && !c->pendingDestroy_) c->Update();
}

GameObject* Engine::CreateGameObject(const std::string& name, Transform* parent) {
    return Attach(std::make_unique<GameObject>(name), parent);
}

GameObject* Engine::Attach(std::unique_ptr<GameObject> object, Transform* parent) {
    GameObject* raw = object.get();
    if (!parent) return scenes_.activeScene()->AddRoot(std::move(object));
    raw->transform_.parent_ = parent;
    raw->transform_.Touch();
    raw->SetScene(parent->gameObject().scene());
    parent->children_.push_back(std::move(object));
    // Comes last, so that activation callbacks find the parent, the scene and the child list
    // already in place.
    raw->RefreshActive();
    return raw;
}

// Marks the whole subtree at once but queues only its top, since deleting that frees the rest.
// Destroying a child and then its parent queues both; the handles let the flush skip whatever is
// already gone.
void Engine::Destroy(GameObject* object) {
    if (!object || object->pendingDestroy_) return;
    std::function<void(GameObject&)> mark = [&](GameObject& go) {
        go.pendingDestroy_ = true;
        for (auto& c : go.components_) c->pendingDestroy_ = true;
        for (auto& child : go.transform_.children_) mark(*child);
    };
    mark(*object);
    destroyObjects_.push_back(object);
}

void Engine::Destroy(Component* component) {
    if (!component || component->pendingDestroy_) return;
    component->pendingDestroy_ = true;
    destroyComponents_.push_back(component);
}

void Engine::FlushDestroyed() {
    // OnDestroy may destroy more; keep going until nothing is left.
    for (int round = 0; round < 64 && (!destroyObjects_.empty() || !destroyComponents_.empty()); ++round) {
        // Moved out so that callbacks can queue more without disturbing this loop. Components go
        // before objects, while their owners still exist.
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& h : components) {
            Component* c = h.get();
            if (!c) continue;
            if (c->enableCalled_) {
                // Cleared before the call, so OnDisable is not sent twice for one enable.
                c->enableCalled_ = false;
                c->OnDisable();
            }
            if (c->awoken_) c->OnDestroy();
            // Routine and delayed call entries hold the raw owner pointer, so they are marked dead
            // before the component is freed. The empty key cancels every delayed call of the
            // owner.
            StopRoutinesOf(*c);
            CancelInvoke(*c, {});
            auto& list = c->gameObject_->components_;
            std::erase_if(list, [c](auto& p) { return p.get() == c; });
        }
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& h : objects)
            if (GameObject* go = h.get()) DestroyNow(go);
    }
    // A flush may be called from inside a routine, whose frame must not be destroyed while it
    // runs; reaping then waits for a later pass.
    if (resumeDepth_ == 0) ReapRoutines();
}

void Engine::DestroyNow(GameObject* object) {
    // Callbacks first, over the whole subtree, then one delete.
    object->pendingDestroyDisabled_ = true;
    object->RefreshActive();
    std::function<void(GameObject&)> finish = [&](GameObject& go) {
        for (auto& c : go.components_) {
            if (c->awoken_) c->OnDestroy();
            StopRoutinesOf(*c);
            CancelInvoke(*c, {});
        }
        for (auto& child : go.transform_.children_) finish(*child);
    };
    // Parents get OnDestroy before their children, and the whole subtree still exists during these
    // calls.
    finish(*object);
    auto& list = object->transform_.SiblingList();
    auto it = std::find_if(list.begin(), list.end(), [object](auto& p) { return p.get() == object; });
    // The sibling list owns the object, so this erase deletes it together with its descendants.
    if (it != list.end()) list.erase(it);
}

// Runs the routine at once up to its first wait. An owner that is inactive or being destroyed gets
// an empty handle and nothing runs.
RoutineHandle Engine::StartRoutine(Component& owner, Routine routine) {
    if (!owner.gameObject_ || !owner.gameObject_->activeInHierarchy() || owner.pendingDestroy_) return {};
    Routine::Handle h = routine.Release();
    if (!h) return {};
    routines_.push_back({nextRoutineId_++, &owner, owner.LifeTokenRef(), h});
    // A list keeps this reference valid even if the routine starts others. The id is copied out
    // before resuming because the reaping below may erase the entry.
    RoutineEntry& entry = routines_.back();
    const RoutineHandle handle{entry.id};
    ResumeRoutine(entry);
    if (resumeDepth_ == 0) ReapRoutines();
    return handle;
}

void Engine::StopRoutine(RoutineHandle handle) {
    // Only marks the entry, so a routine can stop itself while it is running.
    for (auto& r : routines_)
        if (r.id == handle.id) r.dead = true;
}

void Engine::StopRoutinesOf(const Component& owner) {
    for (auto& r : routines_)
        if (r.owner == &owner) r.dead = true;
}

std::size_t Engine::runningRoutineCount() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(), [](auto& r) { return !r.dead; }));
}

void Engine::ResumeRoutine(RoutineEntry& entry) {
    ++resumeDepth_;
    entry.handle.resume();
    --resumeDepth_;
    if (entry.handle.done()) entry.dead = true;
}

bool Engine::WaitIsOver(const RoutineWait& wait) const {
    // Every wait lasts at least one frame: a wait of 0 seconds begun in frame 10 can end in frame
    // 11 at the earliest.
    if (time_.frameCount() <= wait.sinceFrame) return false;
    switch (wait.kind) {
    case RoutineWait::Kind::NextFrame: return true;
    case RoutineWait::Kind::Seconds: return time_.time() + Time::EPSILON >= wait.until;
    case RoutineWait::Kind::RealtimeSeconds: return time_.unscaledTime() + Time::EPSILON >= wait.until;
    case RoutineWait::Kind::Until: return !wait.condition || wait.condition();
    }
    return true;
}

void Engine::StepRoutines() {
    // Routines started during this step were already run up to their first wait.
    const std::uint64_t lastId = nextRoutineId_;
    for (auto it = routines_.begin(); it != routines_.end(); ++it) {
        RoutineEntry& r = *it;
        if (r.dead || r.id >= lastId) continue;
        auto token = r.ownerToken.lock();
        // The token is tested before the owner is dereferenced, as the owner may be freed.
        // Deactivating the object ends the routine for good; it does not pause it.
        if (!token || !token->alive || !r.owner->gameObject_->activeInHierarchy()) {
            r.dead = true;
            continue;
        }
        if (WaitIsOver(r.handle.promise().wait)) ResumeRoutine(r);
    }
    ReapRoutines();
}

void Engine::ReapRoutines() {
    for (auto it = routines_.begin(); it != routines_.end();) {
        if (it->dead) {
            it->handle.destroy();
            it = routines_.erase(it);
        } else {
            ++it;
        }
    }
}

void Engine::ScheduleInvoke(Component& owner, std::string key, std::function<void()> call, float seconds) {
    invokes_.push_back(
        {&owner, owner.LifeTokenRef(), std::move(key), std::move(call), time_.time() + seconds, time_.frameCount()});
}

void Engine::CancelInvoke(const Component& owner, const std::string& key) {
    for (auto& i : invokes_)
        if (i.owner == &owner && (key.empty() || i.key == key)) i.dead = true;
}

bool Engine::IsInvoking(const Component& owner, const std::string& key) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](auto& i) { return !i.dead && i.owner == &owner && (key.empty() || i.key == key); });
}

void Engine::StepInvokes() {
    const double now = time_.time();
    const std::int64_t frame = time_.frameCount();
    for (auto it = invokes_.begin(); it != invokes_.end(); ++it) {
        // Calls scheduled during this loop join the end of the list and are reached too, but the
        // frame test holds them back until the next frame, even with a delay of 0.
        if (it->dead || frame <= it->sinceFrame || now + Time::EPSILON < it->due) continue;
        // Marked before the call, so the callback sees itself as no longer pending and can
        // schedule the same key again.
        it->dead = true;
        auto token = it->ownerToken.lock();
        if (!token || !token->alive) continue;
        auto call = it->call;
        call();
    }
    std::erase_if(invokes_, [](auto& i) { return i.dead; });
}

} // namespace capy
