/*
 * Lays out interface trees and draws them in order. DrawCanvases takes the active root canvases
 * sorted by sortingOrder, updates each one's layout, then walks its active objects and lets their
 * graphics draw with the alpha gathered from the canvas groups. Layout runs from the root down,
 * because each rectangle is placed inside its parent's finished one. Canvases enter the engine's
 * set when enabled and leave it when disabled or destroyed.
 */
#include "engine/Canvas.h"

#include "engine/Reflect.h"

#include <algorithm>

#include "engine/CanvasScaler.h"
#include "engine/ContentSizeFitter.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "engine/LayoutGroup.h"
#include "engine/RectTransform.h"

namespace capy {

namespace {
// Expects the object's own rectangle to be placed already. The fitter and the group run before
// rect() is read, so children are laid out against the fitted size.
void LayoutTree(GameObject& go) {
    if (ContentSizeFitter* fitter = go.GetComponent<ContentSizeFitter>(); fitter && fitter->isActiveAndEnabled())
        fitter->Fit();
    if (LayoutGroup* group = go.GetComponent<LayoutGroup>(); group && group->isActiveAndEnabled())
        group->ArrangeChildren();
    const RectTransform* own = go.GetComponent<RectTransform>();
    // Children of an object without a rectangle are placed against an empty one.
    const Rect parentRect = own ? own->rect() : Rect{};
    Transform& t = go.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.GetChild(i)->gameObject();
        if (child.IsPendingDestroy()) continue;
        if (RectTransform* rt = child.GetComponent<RectTransform>()) rt->ApplyLayout(parentRect);
        LayoutTree(child);
    }
}

// The state is passed by value, so a group affects its own subtree and never leaks into siblings.
void WalkTree(GameObject& go, CanvasGroup::State state,
              const std::function<void(GameObject&, const CanvasGroup::State&)>& visit) {
    // An inactive object ends the walk for its whole subtree.
    if (!go.activeInHierarchy() || go.IsPendingDestroy()) return;
    state = CanvasGroup::Compose(state, go);
    visit(go, state);
    Transform& t = go.transform();
    for (int i = 0; i < t.childCount(); ++i) WalkTree(t.GetChild(i)->gameObject(), state, visit);
}
} // namespace

void Canvas::Awake() {
    if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    if (!Engine::HasCurrent()) return;
    Engine::Current().Service<EventSystem>();
    Engine::Current().Service<EnabledSet<Canvas>>().Add(*this);
}

// Looks at the direct parent only, and at its rectangle rather than at a Canvas component.
bool Canvas::isRootCanvas() const {
    const Transform* parent = transform().parent();
    return !parent || !parent->gameObject().GetComponent<RectTransform>();
}

void Canvas::ApplyRootLayout(const Screen& screen) {
    const Vec2 pixels{static_cast<float>(screen.width), static_cast<float>(screen.height)};
    CanvasScaler* scaler = gameObject().GetComponent<CanvasScaler>();
    float factor = 1;
    if (scaler && scaler->enabled()) {
        factor = scaler->ComputeScaleFactor(pixels);
        scaler->scaleFactor = factor;
    }
    // Written as a negation so that NaN falls back to 1 along with zero and negative factors.
    if (!(factor > 0)) factor = 1;
    scaleFactor_ = factor;
    RectTransform* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) rt = gameObject().AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = {};
    // Dividing here cancels the scale set below: 540 by 960 pixels at factor 0.5 gives 1080 by
    // 1920 units, which scale back to exactly the screen.
    rt->sizeDelta = {pixels.x / factor, pixels.y / factor};
    Transform& t = transform();
    t.SetLocalEulerZ(0);
    t.SetLocalScale({factor, factor, 1});
    // Half the screen size is the centre in pixels, matching the middle pivot; z is left as it
    // was.
    t.SetPosition({pixels.x / 2, pixels.y / 2, t.position().z});
}

void Canvas::UpdateLayout(const Screen& screen) {
    ApplyRootLayout(screen);
    LayoutTree(gameObject());
}

void Canvas::Walk(const std::function<void(GameObject&, const CanvasGroup::State&)>& visit) const {
    WalkTree(gameObject(), {}, visit);
}

std::vector<Canvas*> Canvas::ActiveRootCanvases(Engine& engine) {
    std::vector<Canvas*> out;
    auto* canvases = engine.FindService<EnabledSet<Canvas>>();
    if (!canvases) return out;
    for (Canvas* c : canvases->InHierarchyOrder(engine))
        if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    // The sort must be stable, since equal sorting orders keep the hierarchy order of the list.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void Canvas::ForceUpdateCanvases(Engine& engine) {
    for (Canvas* c : ActiveRootCanvases(engine)) c->UpdateLayout(engine.screen());
}

void DrawCanvases(Engine& engine, DrawList& out) {
    for (Canvas* canvas : Canvas::ActiveRootCanvases(engine)) {
        canvas->UpdateLayout(engine.screen());
        Graphic::DrawContext context;
        context.order = canvas->sortingOrder;
        canvas->Walk([&](GameObject& go, const CanvasGroup::State& state) {
            context.alpha = state.alpha;
            go.ForEachComponent<Graphic>([&](Graphic* g) {
                // Checking enabled() is enough, as Walk has already skipped inactive objects.
                if (g->enabled()) g->Draw(out, context);
            });
        });
    }
}

// The scale factor is left out because each layout pass computes it again.
void Canvas::Reflect(Reflector& r) {
    r.Field("renderMode", renderMode);
    r.Field("sortingOrder", sortingOrder);
    r.Field("worldCamera", worldCamera, Reflector::eOptional);
}

} // namespace capy
