/*
 * Smooths the frame time in Update and draws it through a callback registered with the render
 * service. drawSource_ holds the registration's id, with 0 meaning none, and ties OnEnable to
 * OnDisable.
 */
#include "util/ShowFps.h"

#include <cmath>
#include <cstdio>

#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/RenderService.h"

namespace capy {

void ShowFps::Awake() { Engine::Current().time().targetFrameRate = 60; }

// Starting from 0, a steady 20 ms frame shows 2 ms first, then 3.8, and closes in from there.
void ShowFps::Update() { deltaTime += (Engine::Current().time().unscaledDeltaTime() - deltaTime) * 0.1f; }

std::string ShowFps::FormatText(float deltaTime) {
    const double ms = deltaTime > 0 ? deltaTime * 1000.0 : 0.0;
    // The test for a positive time avoids dividing by zero before the first update.
    const long fps = deltaTime > 0 ? std::lround(1.0 / deltaTime) : 0;
    char text[64];
    std::snprintf(text, sizeof text, "%.1f ms (%ld fps)", ms, fps);
    return text;
}

void ShowFps::OnEnable() {
    if (drawSource_) return;
    Engine& engine = Engine::Current();
    drawSource_ = engine.Service<RenderService>().AddDrawSource([this, &engine](DrawList& out) {
        const Screen& screen = engine.screen();
        // Two percent of the height in whole pixels: 1920 gives 38.
        const int h = (2 * screen.height) / 100;
        DrawCommand label;
        label.kind = DrawCommand::Kind::Text;
        label.layer = 2;
        label.text = FormatText(deltaTime);
        label.fontSize = static_cast<float>(h);
        label.color = {1, 0, 0, 1};
        label.align = TextAlign::UpperLeft;
        label.wrap = false;
        // Screen pixels start at the bottom: the strip along the top edge.
        label.box = {0, static_cast<float>(screen.height - h), static_cast<float>(screen.width), static_cast<float>(h)};
        out.Add(std::move(label));
    });
}

void ShowFps::OnDestroy() { OnDisable(); }

void ShowFps::OnDisable() {
    // The callback captures this component, so it must be removed before the component goes;
    // without a current engine there is no service to ask.
    if (!drawSource_ || !Engine::HasCurrent()) return;
    if (auto* render = Engine::Current().FindService<RenderService>()) render->RemoveDrawSource(drawSource_);
    drawSource_ = 0;
}

} // namespace capy
