#pragma once
#include "engine/CustomDrawRoot.h"
#include "engine/EnabledSet.h"
#include <functional>
#include <string>
#include <vector>

#include "engine/CanvasGroup.h"
#include "engine/Component.h"
#include "engine/DrawList.h"

namespace capy {

class Engine;
class GameObject;
struct Screen;

/// The root of an interface tree, drawn over the world in screen space.
///
/// Convention: a canvas is a scene root. Each layout pass puts its object at the screen's
/// centre with a uniform scale of the scale factor (from a CanvasScaler on the same object, or
/// 1) and sizes its RectTransform to the screen in canvas units, so every interface object's
/// world position is in screen pixels (origin bottom-left).
///
/// Order: canvases draw by `sortingOrder` (higher on top; equal ones in hierarchy order), and
/// inside a canvas parents before children and siblings in sibling order. Touches go the other
/// way round. A Canvas below another canvas's rectangle is a plain rectangle of that canvas.
class Canvas : public Component, public CustomDrawRoot {
public:
    enum class eRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

    void Reflect(Reflector& r) override;
    eRenderMode renderMode = eRenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    /// The camera a screen-space camera canvas names; both modes draw the same here.
    Component* worldCamera = nullptr;

    std::string TypeName() const override { return "Canvas"; }

    /// Gives the canvas object a rectangle if it has none.
    void Awake() override;
    /// Makes sure the engine has an event system, so a scene with a canvas takes touches.
    void OnEnable() override;
    void OnDisable() override { EnabledSet<Canvas>::Remove(*this); }
    void OnDestroy() override { EnabledSet<Canvas>::Remove(*this); }
    ~Canvas() override { EnabledSet<Canvas>::Remove(*this); }

    /// Screen pixels per canvas unit, as of the last layout pass.
    float scaleFactor() const { return scaleFactor_; }
    /// Whether this canvas is a root (its parent has no rectangle).
    bool isRootCanvas() const;

    /// Places and sizes the canvas object itself for `screen` (see the convention above).
    void ApplyRootLayout(const Screen& screen);
    /// Lays out the whole tree: the root, then every rectangle top-down (inactive ones too,
    /// so positions are right the moment they are shown).
    void UpdateLayout(const Screen& screen);

    /// Visits the active objects of this canvas in draw order with the canvas groups' state
    /// above and on each object.
    void Walk(const std::function<void(GameObject&, const CanvasGroup::State&)>& visit) const;

    /// The active root canvases in draw order (bottom first).
    static std::vector<Canvas*> ActiveRootCanvases(Engine& engine);
    /// Lays out every active root canvas now (before reading positions of rectangles just changed).
    static void ForceUpdateCanvases(Engine& engine);

private:
    friend class EnabledSet<Canvas>;
    EnabledSet<Canvas>* enabledSet_ = nullptr;
    float scaleFactor_ = 1;
};

/// Lays out and draws every active canvas into `out`: layer 1, `order` = the canvas's sorting
/// order, commands added in draw order. The render service calls it once a frame.
void DrawCanvases(Engine& engine, DrawList& out);

} // namespace capy
