/*
 * Drives the engine one Frame() at a time and checks what objects, transforms, routines, scenes
 * and events show afterwards. Probe writes its lifecycle callbacks through Log into whatever
 * vector g_log points at, and the fixture points it at its own log while a test body runs. Waiter
 * records frame numbers instead, so waits can be checked to the exact frame. A frame counts as
 * 1/60 second, and the loop counts in the tests rest on that. Changes that take effect at the end
 * of a frame, such as Destroy, need a Frame() call before they can be checked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "util/Singleton.h"

using namespace capy;

namespace {

// Null outside a running EngineTest body, in which case Log drops the entry instead of writing to
// a vector that may be gone.
std::vector<std::string>* g_log = nullptr;
// The engine outlives the fixture's log at teardown.
void Log(const std::string& s) {
    if (g_log) g_log->push_back(s);
}

// Writes each callback as "tag.Callback", so one vector shows the order of calls across several
// components.
struct Probe : Component {
    std::string tag;
    explicit Probe(std::string t = "p") : tag(std::move(t)) {}
    void Awake() override { Log(tag + ".Awake"); }
    void OnEnable() override { Log(tag + ".OnEnable"); }
    void Start() override { Log(tag + ".Start"); }
    void Update() override { Log(tag + ".Update"); }
    void OnDisable() override { Log(tag + ".OnDisable"); }
    void OnDestroy() override { Log(tag + ".OnDestroy"); }
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    // Runs before the fixture's members are destroyed, so callbacks fired while the engine goes
    // down find a null pointer and are not recorded.
    void TearDown() override { g_log = nullptr; }
    std::vector<std::string> log;
    Engine engine;
};

TEST_F(EngineTest, LifecycleRunsInOrderAcrossFrames) {
    GameObject* go = engine.CreateGameObject("A");
    go->AddComponent<Probe>("a");
    // Awake and OnEnable run inside AddComponent, before any frame. Start is left for the first
    // frame.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    engine.Frame();
    engine.Frame();
    // Two frames give one Start and two Updates, with Start ahead of the first Update in the same
    // frame.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
    log.clear();
    // The frame between the two calls must add no Update, and coming back runs OnEnable again but
    // not Awake.
    go->SetActive(false);
    engine.Frame();
    go->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"a.OnDisable", "a.OnEnable"}));
}

TEST_F(EngineTest, InactiveParentDefersAwakeUntilActivation) {
    GameObject* parent = engine.CreateGameObject("P");
    parent->SetActive(false);
    // The child is never deactivated itself. It counts as inactive through its parent alone, and
    // that is enough to hold back Awake.
    GameObject* child = engine.CreateGameObject("C", &parent->transform());
    child->AddComponent<Probe>("c");
    engine.Frame();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    // The held-back Awake and OnEnable run inside this call, without waiting for a frame.
    parent->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
}

TEST_F(EngineTest, DestructionWaitsForEndOfFrameAndEmptiesHandles) {
    GameObject* go = engine.CreateGameObject("A");
    GameObject* child = engine.CreateGameObject("B", &go->transform());
    Probe* p = child->AddComponent<Probe>("b");
    // One handle is on the destroyed object and the other on a component of its child, so both
    // emptying shows that destruction reaches down the hierarchy.
    Handle<GameObject> h = go;
    Handle<Probe> hp = p;
    engine.Destroy(go);
    EXPECT_TRUE(h); // still there until the frame ends
    engine.Frame();
    EXPECT_FALSE(h);
    EXPECT_FALSE(hp);
    // p and go point at destroyed objects by now, so only the handles, the log and a lookup are
    // used from here on.
    EXPECT_EQ(log.back(), "b.OnDestroy");
    EXPECT_EQ(engine.FindObjectOfType<Probe>(), nullptr);
}

TEST_F(EngineTest, WorldTransformsComposeThroughParents) {
    GameObject* parent = engine.CreateGameObject("P");
    parent->transform().SetLocalPosition({1, 2, 0});
    parent->transform().SetLocalEulerZ(90);
    parent->transform().SetLocalScale({2, 2, 1});
    GameObject* child = engine.CreateGameObject("C", &parent->transform());
    child->transform().SetLocalPosition({1, 0, 0});
    // The parent scales, then turns, then moves: (1,0) doubles to (2,0), turns by 90 degrees to
    // (0,2), and shifts by (1,2) to (1,4).
    Vec3 w = child->transform().position();
    EXPECT_NEAR(w.x, 1, 1e-5);
    EXPECT_NEAR(w.y, 4, 1e-5);
    // Setting a world position has to undo the parent's move, turn and scale. World (0,0) becomes
    // (-1,-2), then (-2,1), then local (-1,0.5).
    child->transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(child->transform().position().x, 0, 1e-5);
    EXPECT_NEAR(child->transform().position().y, 0, 1e-5);
    // Reparenting keeps the world position by default.
    GameObject* other = engine.CreateGameObject("O");
    other->transform().SetLocalPosition({5, 5, 0});
    child->transform().SetPosition({3, 3, 0});
    child->transform().SetParent(&other->transform());
    EXPECT_NEAR(child->transform().position().x, 3, 1e-5);
    // The new parent sits at 5 without turn or scale, so world 3 becomes local 3 - 5 = -2.
    EXPECT_NEAR(child->transform().localPosition().x, -2, 1e-5);
    // The 90 degrees used to come from the old parent. They stay in the world rotation although
    // the new parent has none.
    EXPECT_NEAR(child->transform().eulerZ(), 90, 1e-4);
}

// World values are kept between changes: every kind of change above an object, however far up,
// must show in its world position at once, as a chain built afresh with the same values gives.
TEST_F(EngineTest, WorldTransformsFollowEveryChangeAboveThem) {
    // Three levels deep, so a change at the top has to pass through an object that was not itself
    // changed before it reaches the leaf.
    struct Chain {
        GameObject *top, *mid, *leaf;
    };
    // The turn on mid and the leaf's offset make the leaf's world position depend on every link.
    // At first it is (1,2) plus (1,1) turned by 30 degrees, about (1.366, 3.366).
    const auto build = [&](const char* name) {
        Chain c{engine.CreateGameObject(name), nullptr, nullptr};
        c.mid = engine.CreateGameObject("mid", &c.top->transform());
        c.leaf = engine.CreateGameObject("leaf", &c.mid->transform());
        c.top->transform().SetLocalPosition({1, 2, 0});
        c.mid->transform().SetLocalEulerZ(30);
        c.leaf->transform().SetLocalPosition({1, 1, 0});
        return c;
    };
    // Made once and shared by both chains, so a move under it ends at the same parent for each.
    GameObject* elsewhere = engine.CreateGameObject("elsewhere");
    elsewhere->transform().SetLocalPosition({-4, 3, 0});
    elsewhere->transform().SetLocalEulerZ(-45);
    struct Change {
        const char* what;
        // Takes the chain as an argument because the same change is applied to two separate
        // chains.
        std::function<void(Chain&)> apply;
    };
    const Change changes[] = {
        {"top moves",
         [](Chain& c) {
             // The leaf should follow to about (3.366, 0.366), though neither it nor mid was
             // touched.
             c.top->transform().SetLocalPosition({3, -1, 0});
         }},
        {"top turns", [](Chain& c) { c.top->transform().SetLocalEulerZ(75); }},
        {"top grows",
         [](Chain& c) {
             // The scale is uneven and mid is turned below it, so the result depends on applying
             // turn and scale in the right order.
             c.top->transform().SetLocalScale({2, 0.5f, 1});
         }},
        {"mid set in world",
         [](Chain& c) {
             c.mid->transform().SetPosition({7, 7, 0});
         }},
        {"mid turned in world", [](Chain& c) { c.mid->transform().SetEulerZ(-120); }},
        {"mid moves under another, keeping its place",
         [&](Chain& c) { c.mid->transform().SetParent(&elsewhere->transform()); }},
        {"mid moves under another with its local values",
         [&](Chain& c) { c.mid->transform().SetParent(&elsewhere->transform(), false); }},
        {"mid becomes a root", [](Chain& c) { c.mid->transform().SetParent(nullptr, false); }},
    };
    for (const Change& change : changes) {
        Chain kept = build("kept");
        (void)kept.leaf->transform().position(); // asked before the change
        (void)kept.leaf->transform().TransformPoint({1, 0, 0});
        change.apply(kept);
        // This leaf is asked only after the change, so it holds no world value from before it. A
        // stale value in the other chain shows up as a difference.
        Chain fresh = build("fresh");
        change.apply(fresh);
        const Vec3 a = kept.leaf->transform().position(), b = fresh.leaf->transform().position();
        EXPECT_NEAR(a.x, b.x, 1e-5) << change.what;
        EXPECT_NEAR(a.y, b.y, 1e-5) << change.what;
        // A point away from the leaf's origin also depends on its world turn and scale, which its
        // position alone would not show.
        const Vec3 pa = kept.leaf->transform().TransformPoint({1, 0, 0});
        const Vec3 pb = fresh.leaf->transform().TransformPoint({1, 0, 0});
        EXPECT_NEAR(pa.x, pb.x, 1e-5) << change.what;
        EXPECT_NEAR(pa.y, pb.y, 1e-5) << change.what;
    }
}

TEST_F(EngineTest, SiblingOrderAndPaths) {
    GameObject* root = engine.CreateGameObject("Root");
    for (const char* n : {"a", "b", "c"}) engine.CreateGameObject(n, &root->transform());
    Transform* c = root->transform().Find("c");
    ASSERT_NE(c, nullptr);
    // Moves c from index 2 to index 0. The list of children, the sibling index and the paths must
    // all agree afterwards.
    c->SetAsFirstSibling();
    EXPECT_EQ(root->transform().GetChild(0)->gameObject().name, "c");
    EXPECT_EQ(c->GetSiblingIndex(), 0);
    EXPECT_EQ(engine.FindByPath("Root/c"), &c->gameObject());
    EXPECT_EQ(c->gameObject().Path(), "Root/c");
    // A parent cannot become a child of its own descendant.
    root->transform().SetParent(c);
    // The refused call leaves root without a parent. Accepting it would close a loop that walks up
    // the parents could not leave.
    EXPECT_EQ(root->transform().parent(), nullptr);
}

// Moving many objects at once ends as moving them one at a time would: the same order in
// both lists, the same parents, the ones that cannot move left where they are.
TEST_F(EngineTest, MovingManyAtOnceMatchesMovingThemOneByOne) {
    struct Case {
        const char* name;
        // The order of the indices is the order of the moves, and an index may appear twice.
        std::vector<int> moving; // indices into a, b, c, d, e under Board; 5 is Shelf itself
    };
    const Case cases[] = {
        {"in order", {0, 1, 2, 3, 4}},
        {"every other, backwards", {4, 2, 0}},
        {"one listed twice", {1, 3, 1}},
        {"the target itself is refused", {2, 5, 0}},
    };
    // Joins the children's names in sibling order, so the untouched Board reads "abcde".
    const auto names = [](const Transform& t) {
        std::string out;
        for (int i = 0; i < t.childCount(); ++i) out += t.GetChild(i)->gameObject().name;
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Index 0 holds the result of moving one by one, index 1 that of the batch. The first is
        // the yardstick, so no order is spelled out here.
        std::string results[2];
        for (int batch = 0; batch < 2; ++batch) {
            // Each run gets its own engine, so the second does not start from objects the first
            // has moved.
            Engine e;
            GameObject* board = e.CreateGameObject("Board");
            GameObject* shelf = e.CreateGameObject("Shelf");
            // A child already on the shelf shows where the moved ones land relative to it.
            e.CreateGameObject("s", &shelf->transform());
            std::vector<Transform*> pieces;
            for (const char* n : {"a", "b", "c", "d", "e"})
                pieces.push_back(&e.CreateGameObject(n, &board->transform())->transform());
            // Comes last to be index 5. Moving it means asking the shelf to become its own child.
            pieces.push_back(&shelf->transform());
            std::vector<Transform*> moving;
            for (int i : c.moving) moving.push_back(pieces[static_cast<std::size_t>(i)]);
            if (batch) Transform::SetParentOfAll(moving, &shelf->transform());
            else
                for (Transform* t : moving) t->SetParent(&shelf->transform(), false);
            results[batch] = names(board->transform()) + "|" + names(shelf->transform());
            // Adds one mark per piece, six in all. It checks the index each transform reports for
            // itself, which could disagree with the order of its parent's list.
            for (Transform* t : pieces) results[batch] += t->GetSiblingIndex() == 0 ? "0" : "+";
        }
        EXPECT_EQ(results[1], results[0]);
    }
}

// Its routine notes the frame number at the start, after one second and after one more frame. A
// routine stopped during the first wait leaves a single entry.
struct Waiter : Component {
    std::vector<std::int64_t> frames;
    // Read once, when the routine starts, so it has to be set before StartRoutine.
    bool realtime = false;
    Routine Wait() {
        frames.push_back(Engine::Current().time().frameCount());
        if (realtime) co_await WaitForSecondsRealtime{1};
        else co_await WaitForSeconds{1};
        frames.push_back(Engine::Current().time().frameCount());
        co_await NextFrame{};
        frames.push_back(Engine::Current().time().frameCount());
    }
    int calls = 0;
    void Ping() { ++calls; }
};

TEST_F(EngineTest, RoutineWaitsEndOnExactFrames) {
    GameObject* go = engine.CreateGameObject("W");
    auto* w = go->AddComponent<Waiter>();
    // Starting at frame 10 instead of 0 shows that the wait counts from its own start.
    for (int i = 0; i < 10; ++i) engine.Frame();
    w->StartRoutine(w->Wait());
    for (int i = 0; i < 80; ++i) engine.Frame();
    // One second is 60 frames, so 10 leads to 70, and NextFrame adds exactly one.
    EXPECT_EQ(w->frames, (std::vector<std::int64_t>{10, 70, 71}));
}

TEST_F(EngineTest, RealtimeWaitIgnoresTimeScale) {
    GameObject* go = engine.CreateGameObject("W");
    auto* w = go->AddComponent<Waiter>();
    w->realtime = true;
    // With a scale of 0 the scaled clock stands still, so WaitForSeconds could not end here.
    engine.time().SetTimeScale(0);
    w->StartRoutine(w->Wait());
    for (int i = 0; i < 61; ++i) engine.Frame();
    EXPECT_EQ(w->frames, (std::vector<std::int64_t>{0, 60, 61}));
    EXPECT_DOUBLE_EQ(engine.time().time(), 0.0);
}

TEST_F(EngineTest, RoutinesStopWhenOwnerDeactivatedOrDestroyed) {
    GameObject* a = engine.CreateGameObject("A");
    auto* wa = a->AddComponent<Waiter>();
    wa->StartRoutine(wa->Wait());
    GameObject* b = engine.CreateGameObject("B");
    auto* wb = b->AddComponent<Waiter>();
    wb->StartRoutine(wb->Wait());
    // Deactivation takes effect at once, while b lives until the end of the first frame.
    a->SetActive(false);
    engine.Destroy(b);
    for (int i = 0; i < 80; ++i) engine.Frame();
    // Only the entry from the start is there. wb's object is gone, so its routine is judged by the
    // engine's count instead.
    EXPECT_EQ(wa->frames.size(), 1u);
    EXPECT_EQ(engine.runningRoutineCount(), 0u);
    // An inactive owner cannot start one.
    EXPECT_FALSE(wa->StartRoutine(wa->Wait()));
}

TEST_F(EngineTest, StopRoutineFromInsideAnotherRoutineIsSafe) {
    GameObject* go = engine.CreateGameObject("W");
    auto* w = go->AddComponent<Waiter>();
    RoutineHandle h = w->StartRoutine(w->Wait());
    struct Stopper : Component {
        RoutineHandle target;
        Routine Run() {
            // Waiting a frame makes StopRoutine run while the engine is resuming routines, not
            // inside StartRoutine.
            co_await NextFrame{};
            StopRoutine(target);
        }
    };
    auto* s = go->AddComponent<Stopper>();
    s->target = h;
    s->StartRoutine(s->Run());
    for (int i = 0; i < 80; ++i) engine.Frame();
    EXPECT_EQ(w->frames.size(), 1u);
}

TEST_F(EngineTest, InvokeCallsOwnMethodAfterDelayAndCanBeCancelled) {
    GameObject* go = engine.CreateGameObject("W");
    auto* w = go->AddComponent<Waiter>();
    w->Invoke(&Waiter::Ping, 0.1f);
    EXPECT_TRUE(w->IsInvoking(&Waiter::Ping));
    // Five frames make about 0.083 s, still short of the delay.
    for (int i = 0; i < 5; ++i) engine.Frame();
    EXPECT_EQ(w->calls, 0);
    // 0.1f is slightly more than 6/60 as a double, so a strict comparison in double would make the
    // call one frame late.
    engine.Frame(); // frame 6: 0.1 s
    EXPECT_EQ(w->calls, 1);
    w->Invoke(&Waiter::Ping, 0.5f);
    w->CancelInvoke(&Waiter::Ping);
    // Covers the 30 frames of the cancelled delay twice over.
    for (int i = 0; i < 60; ++i) engine.Frame();
    EXPECT_EQ(w->calls, 1);
}

TEST_F(EngineTest, FixedTimeIsFrameCountOverSixty) {
    for (int i = 0; i < 15; ++i) engine.Frame();
    EXPECT_EQ(engine.time().frameCount(), 15);
    EXPECT_DOUBLE_EQ(engine.time().time(), 0.25);
    engine.time().SetTimeScale(0.5f);
    for (int i = 0; i < 60; ++i) engine.Frame();
    // The new scale counts only for later frames: 15/60 + 0.5 * 60/60 = 0.75. The unscaled clock
    // ignores it and reaches 1.25.
    EXPECT_DOUBLE_EQ(engine.time().time(), 0.75);
    EXPECT_DOUBLE_EQ(engine.time().unscaledTime(), 75.0 / 60.0);
}

struct Manager : Singleton<Manager> {};

TEST_F(EngineTest, SingletonFindsCreatesAndRefusesSecondCopy) {
    GameObject* first = engine.CreateGameObject("First");
    Manager* m = first->AddComponent<Manager>();
    // Instance() must return the component already in the scene, not make another.
    EXPECT_EQ(Manager::Instance(), m);
    GameObject* second = engine.CreateGameObject("Second");
    second->AddComponent<Manager>();
    engine.Frame();
    // The whole second object goes, not just its extra component.
    EXPECT_EQ(engine.FindByPath("Second"), nullptr);
    EXPECT_EQ(Manager::Instance(), m);
    // Survives a scene change because canDestroyOnLoad is false.
    EXPECT_EQ(first->scene(), &engine.scenes().persistentScene());
    engine.Destroy(first);
    // Destruction waits for the end of the frame, so first has to be gone before Instance() is
    // asked for a new one.
    engine.Frame();
    Manager* made = Manager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name, "Manager");
}

TEST_F(EngineTest, AsyncSceneLoadHoldsAtNinetyPercent) {
    int builds = 0;
    engine.scenes().SetBuildScenes({{"Loading", nullptr}, {"Game", [&](Scene& s) {
                                                               ++builds;
                                                               auto go = std::make_unique<GameObject>("Board");
                                                               go->AddComponent<Probe>("board");
                                                               s.AddRoot(std::move(go));
                                                               return true;
                                                           }}});
    engine.CreateGameObject("OldStuff");
    auto op = engine.scenes().LoadSceneAsync(1);
    // Set before the first frame runs, so the load cannot activate the scene early.
    op->allowSceneActivation = false;
    for (int i = 0; i < 10; ++i) engine.Frame();
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    // Ten frames of holding must not run the builder again.
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(log.empty()); // built but not active: no Awake yet
    op->allowSceneActivation = true;
    // One frame after permission is enough to swap the scenes, drop the old objects and run Awake.
    engine.Frame();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(engine.scenes().activeScene()->name(), "Game");
    EXPECT_EQ(engine.FindByPath("OldStuff"), nullptr);
    EXPECT_NE(engine.FindByPath("Board"), nullptr);
    EXPECT_EQ(log.front(), "board.Awake");
}

TEST(EventBusTest, PayloadsDelaysAndRemovalDuringEmit) {
    Engine engine;
    EventBus& bus = engine.events();
    bus.SetRecording(true);
    std::vector<int> got;
    // Declared ahead of the first listener, which captures it by reference. The id is filled in
    // afterwards, before the first Emit.
    EventBus::ListenerId second = 0;
    bus.Listen("UseItem", [&] {
        got.push_back(bus.CurrentInt(-1));
        bus.StopListening(second); // removing a later listener mid-emit is safe
    });
    second = bus.Listen("UseItem", [&] { got.push_back(100); });
    bus.Emit("UseItem", 2);
    // The first listener reads the payload 2 and removes the second before its turn, so no 100
    // appears.
    EXPECT_EQ(got, (std::vector<int>{2}));
    bool music = false;
    bus.Listen("ChangeMusic", [&] { music = bus.CurrentBool(); });
    bus.EmitDelayed("ChangeMusic", true, 0.5f);
    // 29 frames are about 0.483 s. The 30th reaches 0.5 s.
    for (int i = 0; i < 29; ++i) engine.Frame();
    EXPECT_FALSE(music);
    engine.Frame();
    EXPECT_TRUE(music);
    // An owner's death drops its listeners.
    int calls = 0;
    {
        GameObject* go = engine.CreateGameObject("L");
        auto* owner = go->AddComponent<Component>();
        bus.Listen(
            "Escape", [&] { ++calls; }, owner);
        engine.Destroy(go);
        // The listener goes with its owner, and the owner goes only when a frame ends.
        engine.Frame();
    }
    bus.Emit("Escape");
    EXPECT_EQ(calls, 0);
    auto records = bus.DrainLog();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.front().name, "UseItem");
}

} // namespace
