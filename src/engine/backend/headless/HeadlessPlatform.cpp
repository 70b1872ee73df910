/*
 * Connects an engine to a silent sound device and a software renderer, so that it runs without a
 * window. The engine's screen holds the current size; the renderer catches up with it only when a
 * picture is asked for. Building and drawing share one draw list, so a returned list is refilled
 * by the next build, draw or screenshot.
 */
#include "engine/backend/headless/HeadlessPlatform.h"

#include <algorithm>

#include "engine/AudioService.h"
#include "engine/RenderService.h"

namespace capy::backend {

// The screen is sized first because the renderer takes its dimensions from it.
HeadlessPlatform::HeadlessPlatform(Engine& engine, const HeadlessOptions& options) : engine_(engine) {
    Resize(options.width, options.height, options.safeArea);
    engine.screen().dpi = options.dpi;
    engine.time().SetFixedStep(true);
    renderer_ = std::make_unique<SoftwareRenderer>(engine.screen().width, engine.screen().height);
    engine.Service<AudioService>().SetBackend(&audio_);
    engine.Service<RenderService>().SetTextMeasurer(&renderer_->textMeasurer());
}

HeadlessPlatform::~HeadlessPlatform() {
    // Another backend may have been installed since; only this object's own is removed, before
    // `audio_` is destroyed.
    if (auto* audio = engine_.FindService<AudioService>(); audio && audio->backend() == &audio_)
        audio->SetBackend(nullptr);
    if (auto* render = engine_.FindService<RenderService>()) render->SetTextMeasurer(nullptr);
}

void HeadlessPlatform::Resize(int width, int height, Rect safeArea) {
    width = std::max(1, width);
    height = std::max(1, height);
    engine_.screen().Resize(width, height,
                            safeArea.width > 0 ? safeArea
                                               : Rect{0, 0, static_cast<float>(width), static_cast<float>(height)});
}

const DrawList& HeadlessPlatform::BuildFrame() {
    engine_.Service<RenderService>().BuildFrame(frame_);
    return frame_;
}

SoftwareRenderer& HeadlessPlatform::DrawFrame() {
    RenderService& render = engine_.Service<RenderService>();
    // Resizing may recreate the surface, but the text measurer given to the render service stays
    // valid: it is the renderer's font object, which outlives surfaces.
    renderer_->Resize(engine_.screen().width, engine_.screen().height);
    render.BuildFrame(frame_);
    renderer_->Render(frame_, render.ClearColor());
    return *renderer_;
}

BackendStatus HeadlessPlatform::Screenshot(const std::string& path) { return DrawFrame().WritePng(path); }

std::unique_ptr<HeadlessPlatform> CreateHeadlessPlatform(Engine& engine, int width, int height, Rect safeArea) {
    HeadlessOptions options;
    options.width = width;
    options.height = height;
    options.safeArea = safeArea;
    return std::make_unique<HeadlessPlatform>(engine, options);
}

} // namespace capy::backend
