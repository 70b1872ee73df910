#include "engine/backend/headless/HeadlessPlatform.h"

#include <algorithm>

#include "engine/AudioService.h"
#include "engine/RenderService.h"

namespace capy::backend {

HeadlessPlatform::HeadlessPlatform(Engine& engine, const HeadlessOptions& options) : engine_(engine) {
    Screen& screen = engine.screen();
    screen.width = std::max(1, options.width);
    screen.height = std::max(1, options.height);
    screen.safeArea = options.safeArea.width > 0 ? options.safeArea
                                                 : Rect{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    screen.dpi = options.dpi;
    engine.time().SetFixedStep(true);
    renderer_ = std::make_unique<SoftwareRenderer>(screen.width, screen.height);
    engine.Service<AudioService>().SetBackend(&audio_);
    engine.Service<RenderService>().SetTextMeasurer(&renderer_->textMeasurer());
}

HeadlessPlatform::~HeadlessPlatform() {
    if (auto* audio = engine_.FindService<AudioService>(); audio && audio->backend() == &audio_) audio->SetBackend(nullptr);
    if (auto* render = engine_.FindService<RenderService>()) render->SetTextMeasurer(nullptr);
}

const DrawList& HeadlessPlatform::BuildFrame() {
    engine_.Service<RenderService>().BuildFrame(frame_);
    return frame_;
}

SoftwareRenderer& HeadlessPlatform::DrawFrame() {
    RenderService& render = engine_.Service<RenderService>();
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
