/*
 * Produces the frame's draw list and passes it to the renderer. EndFrame calls BuildFrame, which
 * clears the list, walks the loaded scenes through the main camera, adds the canvases, runs the
 * draw sources and sorts last, since the renderer draws in the order given. Text measuring falls
 * back to an estimate from character counts when no measurer is installed.
 */
#include "engine/RenderService.h"

#include "engine/Canvas.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/CustomDrawRoot.h"
#include "engine/MeshRenderer.h"
#include "engine/WorldDrawable.h"

namespace capy {

namespace {
void Walk(GameObject& go, WorldDrawContext context) {
    if (!go.activeInHierarchy() || go.IsPendingDestroy()) return;
    // A CustomDrawRoot, even a disabled one, ends the walk here: this pass draws neither this
    // object nor anything below it.
    for (const auto& c : go.components())
        if (dynamic_cast<CustomDrawRoot*>(c.get())) return;
    for (const auto& c : go.components()) {
        auto* mesh = dynamic_cast<MeshRenderer*>(c.get());
        if (mesh && mesh->enabled() && !mesh->IsPendingDestroy()) {
            // context is this call's own copy, so the order reaches this object's drawables and
            // its descendants but not its siblings. A nearer enabled mesh overrides it. The search
            // runs before the drawing loop, so the order of components does not matter.
            context.hasMeshOrder = true;
            context.meshOrder = mesh->sortingOrder;
            break;
        }
    }
    for (const auto& c : go.components()) {
        auto* drawable = dynamic_cast<WorldDrawable*>(c.get());
        if (drawable && drawable->enabled() && !drawable->IsPendingDestroy()) drawable->DrawWorld(context);
    }
    const Transform& t = go.transform();
    for (int i = 0; i < t.childCount(); ++i) Walk(t.GetChild(i)->gameObject(), context);
}
} // namespace

int RenderService::AddDrawSource(DrawSource source) {
    const int id = nextSource_++;
    sources_.push_back({id, std::move(source)});
    return id;
}

void RenderService::RemoveDrawSource(int id) {
    std::erase_if(sources_, [id](const Source& s) { return s.id == id; });
}

void RenderService::DrawWorld(DrawList& out) {
    const Camera* camera = Camera::main();
    if (!camera) return;
    for (Scene* scene : engine_.scenes().loadedScenes())
        for (const auto& root : scene->roots()) Walk(*root, WorldDrawContext{*camera, out});
}

void RenderService::BuildFrame(DrawList& out) {
    out.Clear();
    DrawWorld(out);
    // The interface canvases draw above the world.
    DrawCanvases(engine_, out);
    // A source may unregister itself (or another) while drawing.
    const std::vector<Source> sources = sources_;
    for (const Source& s : sources) {
        // The loop runs over the copy, so the live list decides whether a source still counts: one
        // removed by an earlier source is skipped, and one added meanwhile waits for the next
        // frame.
        const bool stillThere =
            std::any_of(sources_.begin(), sources_.end(), [&](const Source& r) { return r.id == s.id; });
        if (stillThere && s.draw) s.draw(out);
    }
    out.Sort();
}

Color RenderService::ClearColor() const {
    const Camera* camera = Camera::main();
    Color c = camera ? camera->backgroundColor : Color::Black();
    c.a = 1;
    return c;
}

Vec2 RenderService::MeasureText(const std::string& text, float fontSize, bool bold, float wrapWidth) {
    if (measurer_) return measurer_->MeasureText(text, fontSize, bold, wrapWidth);
    // A rough stand-in for DejaVu Sans Bold: 0.62 em a character, 1.17 em a line.
    float widest = 0, line = 0;
    int lines = 1;
    for (char ch : text) {
        if (ch == '\n') {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
        } else if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) {
            // Only bytes that start a UTF-8 character add width; a two-byte letter counts once.
            line += 0.62f * fontSize;
        }
    }
    widest = std::max(widest, line);
    if (wrapWidth > 0 && widest > wrapWidth) {
        // The extra lines come from the widest line alone: 250 wide at a wrapWidth of 100 adds 2,
        // so a single line becomes 3.
        lines += static_cast<int>(widest / wrapWidth);
        widest = wrapWidth;
    }
    return {widest, lines * 1.17f * fontSize};
}

void RenderService::EndFrame() {
    if (!renderer_) return;
    BuildFrame(frame_);
    renderer_->Render(frame_, ClearColor());
}

} // namespace capy
