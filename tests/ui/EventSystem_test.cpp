#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestKit.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/UIEvents.h"

using namespace capy;
using namespace capy::uitest;

namespace {

// Records every pointer event it receives as "name.event".
struct PointerProbe : Component, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
    std::vector<std::string>* log = nullptr;
    void Note(const char* what) { log->push_back(gameObject().name + "." + what); }
    void OnPointerDown(const PointerEventData&) override { Note("down"); }
    void OnPointerUp(const PointerEventData&) override { Note("up"); }
    void OnPointerClick(const PointerEventData&) override { Note("click"); }
};

struct DragProbe : Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
    std::vector<std::string>* log = nullptr;
    void OnBeginDrag(const PointerEventData&) override { log->push_back("begin"); }
    void OnDrag(const PointerEventData& e) override {
        log->push_back("drag " + std::to_string(static_cast<int>(e.delta.x)));
    }
    void OnEndDrag(const PointerEventData&) override { log->push_back("end"); }
};

std::vector<std::string> Names(const std::vector<RaycastResult>& hits) {
    std::vector<std::string> out;
    for (const RaycastResult& h : hits) out.push_back(h.gameObject->name);
    return out;
}

TEST(EventSystemTest, RaycastGoesTopmostFirstBySortingOrderThenSiblingThenDepth) {
    UIFixture f;
    // A second canvas created earlier in the hierarchy but sorted above the first.
    GameObject* overlayObject = f.engine.CreateGameObject("Overlay");
    overlayObject->transform().SetSiblingIndex(0);
    overlayObject->AddComponent<Canvas>()->sortingOrder = 5;
    Image* top = f.AddImage("OverlayImage", &overlayObject->transform(), {}, {100, 100});

    Image* a = f.AddImage("A", nullptr, {}, {300, 300});
    Image* aChild = f.AddImage("AChild", &a->transform(), {}, {200, 200});
    Image* b = f.AddImage("B", nullptr, {}, {300, 300});
    Image* bChild = f.AddImage("BChild", &b->transform(), {}, {50, 50});
    (void)top, (void)aChild, (void)bChild;

    EXPECT_EQ(Names(f.events().RaycastAll({540, 960})),
              (std::vector<std::string>{"OverlayImage", "BChild", "B", "AChild", "A"}));
    // Away from the small ones only the big ones are hit.
    EXPECT_EQ(Names(f.events().RaycastAll({540 + 120, 960})), (std::vector<std::string>{"B", "A"}));

    // What takes no touches drops out: raycastTarget off, disabled, inactive, scaled to nothing.
    b->raycastTarget = false;
    bChild->SetEnabled(false);
    top->gameObject().SetActive(false);
    a->transform().SetLocalScale({0, 0, 1});
    EXPECT_TRUE(f.events().RaycastAll({540, 960}).empty());
}

TEST(EventSystemTest, PointerOverInterfaceCountsClearImagesAndNothingElse) {
    UIFixture f;
    Image* blocker = f.AddImage("Blocker", nullptr, {0, -700}, {1080, 300});
    blocker->color = Color::Clear(); // an invisible input blocker still takes touches
    f.engine.input().QueuePointerMove({540, 960 - 700});
    f.engine.Frame();
    EXPECT_TRUE(f.events().IsPointerOverGameObject());
    f.engine.input().QueuePointerMove({540, 960});
    f.engine.Frame();
    EXPECT_FALSE(f.events().IsPointerOverGameObject());
}

TEST(EventSystemTest, ClickOnlyWhenReleasedOverTheHandlerThatTookThePress) {
    struct Case {
        const char* label;
        Vec2 press, release;
        std::vector<std::string> events;
    };
    // A at the left, B at the right; "Label" is a child of A with no handler of its own.
    const Vec2 onA{340, 960}, onLabel{300, 960}, onB{740, 960}, nowhere{540, 200};
    const Case cases[] = {
        {"press and release on A", onA, onA, {"A.down", "A.up", "A.click"}},
        {"on A's label: A handles it", onLabel, onA, {"A.down", "A.up", "A.click"}},
        {"dragged off A onto B", onA, onB, {"A.down", "A.up"}},
        {"dragged off A into nothing", onA, nowhere, {"A.down", "A.up"}},
        {"pressed on nothing, released on B", nowhere, onB, {}},
    };
    for (const Case& c : cases) {
        UIFixture f;
        std::vector<std::string> log;
        Image* a = f.AddImage("A", nullptr, {-200, 0}, {300, 300});
        a->gameObject().AddComponent<PointerProbe>()->log = &log;
        f.AddImage("Label", &a->transform(), {-40, 0}, {100, 100});
        Image* b = f.AddImage("B", nullptr, {200, 0}, {300, 300});
        b->gameObject().AddComponent<PointerProbe>()->log = &log;
        f.PressRelease(c.press, c.release);
        EXPECT_EQ(log, c.events) << c.label;
        EXPECT_FALSE(f.events().isPressing()) << c.label;
    }
}

TEST(EventSystemTest, CanvasGroupsGateTouchesAndControls) {
    UIFixture f;
    int clicks = 0;
    Image* under = f.AddImage("Under", nullptr, {}, {400, 400});
    under->gameObject().AddComponent<Button>()->onClick.AddListener([&] { clicks += 100; });
    Image* panel = f.AddImage("Panel", nullptr, {}, {400, 400});
    auto* button = panel->gameObject().AddComponent<Button>();
    button->onClick.AddListener([&] { ++clicks; });
    auto* group = panel->gameObject().AddComponent<CanvasGroup>();

    // Not interactable: the panel still takes the touch, but its button does nothing.
    group->interactable = false;
    f.Tap({540, 960});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsInteractable());

    // Not blocking: the touch falls through to what lies below.
    group->interactable = true;
    group->blocksRaycasts = false;
    f.Tap({540, 960});
    EXPECT_EQ(clicks, 100);

    group->blocksRaycasts = true;
    f.Tap({540, 960});
    EXPECT_EQ(clicks, 101);

    // A nested group that ignores its parents escapes their gating.
    group->interactable = false;
    Image* inner = f.AddImage("Inner", &panel->transform(), {}, {100, 100});
    inner->gameObject().AddComponent<CanvasGroup>()->ignoreParentGroups = true;
    auto* innerButton = inner->gameObject().AddComponent<Button>();
    EXPECT_TRUE(innerButton->IsInteractable());
}

TEST(EventSystemTest, DragBeginsPastTheThresholdAndCancelsTheClickOfAnotherControl) {
    UIFixture f;
    std::vector<std::string> log;
    Image* area = f.AddImage("Area", nullptr, {}, {800, 800});
    area->gameObject().AddComponent<DragProbe>()->log = &log;
    Image* button = f.AddImage("Button", &area->transform(), {}, {200, 200});
    button->gameObject().AddComponent<PointerProbe>()->log = &log;

    f.engine.input().QueuePointerDown({540, 960});
    f.engine.Frame();
    f.engine.input().QueuePointerMove({545, 960}); // under the threshold
    f.engine.Frame();
    f.engine.input().QueuePointerMove({565, 960});
    f.engine.Frame();
    f.engine.input().QueuePointerUp({575, 960});
    f.engine.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"Button.down", "Button.up", "begin", "drag 20", "drag 10", "end"}));
}

template <int N>
struct LateService : EngineService {};

TEST(EventSystemTest, ClickHandlerMayCreateServicesWhileEventsAreDispatched) {
    // The first tween or sound of a game often starts from a button, creating its service in
    // the middle of the frame's input step.
    UIFixture f;
    f.engine.Service<LateService<0>>(); // a service ticked after the event system
    Image* img = f.AddImage("Play", nullptr, {}, {200, 200});
    bool created = false;
    img->gameObject().AddComponent<Button>()->onClick.AddListener([&] {
        f.engine.Service<LateService<1>>();
        f.engine.Service<LateService<2>>();
        f.engine.Service<LateService<3>>();
        f.engine.Service<LateService<4>>();
        f.engine.Service<LateService<5>>();
        created = true;
    });
    f.Tap({540, 960});
    EXPECT_TRUE(created);
    f.engine.Frame();
}

} // namespace
