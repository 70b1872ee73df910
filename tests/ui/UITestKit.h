#pragma once
#include <string>

#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"

namespace capy::uitest {

/// An engine with a screen of the given size and a canvas with a 1080 x 1920 scaler.
class UIFixture {
public:
    explicit UIFixture(int width = 1080, int height = 1920, float match = 0) {
        engine.screen().width = width;
        engine.screen().height = height;
        canvasObject = engine.CreateGameObject("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        scaler = canvasObject->AddComponent<CanvasScaler>();
        scaler->matchWidthOrHeight = match;
        canvasRect = canvasObject->GetComponent<RectTransform>();
    }

    /// A child rectangle: anchors, pivot, position and size in canvas units.
    RectTransform* AddRect(const std::string& name, Transform* parent, Vec2 anchorMin, Vec2 anchorMax,
                           Vec2 anchoredPosition, Vec2 sizeDelta, Vec2 pivot = {0.5f, 0.5f}) {
        GameObject* go = engine.CreateGameObject(name, parent ? parent : &canvasObject->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->anchoredPosition = anchoredPosition;
        rt->sizeDelta = sizeDelta;
        rt->pivot = pivot;
        return rt;
    }
    /// A centred fixed-size rectangle carrying a plain image (a touch target).
    Image* AddImage(const std::string& name, Transform* parent, Vec2 position, Vec2 size) {
        RectTransform* rt = AddRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
        return rt->gameObject().AddComponent<Image>();
    }

    EventSystem& events() { return engine.Service<EventSystem>(); }

    /// A press on one frame and its release on the next (at `to`, or where it began).
    void Tap(Vec2 at) { PressRelease(at, at); }
    void PressRelease(Vec2 from, Vec2 to) {
        engine.input().QueuePointerDown(from);
        engine.Frame();
        engine.input().QueuePointerUp(to);
        engine.Frame();
    }

    DrawList Draw() {
        DrawList out;
        DrawCanvases(engine, out);
        return out;
    }

    Engine engine;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
    RectTransform* canvasRect = nullptr;
};

inline Vec2 ScreenOfCanvas(UIFixture& f, Vec2 canvasPoint) {
    const float s = f.canvas->scaleFactor();
    return {f.engine.screen().width / 2.0f + canvasPoint.x * s, f.engine.screen().height / 2.0f + canvasPoint.y * s};
}

} // namespace capy::uitest
