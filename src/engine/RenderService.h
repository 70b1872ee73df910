#pragma once
#include <functional>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/Renderer.h"
#include "engine/TextMeasurer.h"

namespace capy {

/// Builds each frame's draw list at the end of the frame and hands it to the installed
/// renderer. World drawables (sprites, particles) fill layer 0 through the main camera; other
/// systems (the interface canvas) add their commands through draw sources.
class RenderService : public EngineService {
public:
    using DrawSource = std::function<void(DrawList&)>;

    explicit RenderService(Engine& engine) : engine_(engine) {}

    /// Installs the renderer that draws every frame (nullptr: none). Not owned: the platform
    /// that installs it removes it before it goes.
    void SetRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* renderer() const { return renderer_; }
    /// Installs the text measurer (not owned); without one, text is estimated.
    void SetTextMeasurer(TextMeasurer* measurer) { measurer_ = measurer; }

    /// Registers a source called once a frame, after the world pass, in registration order.
    /// Returns an id for RemoveDrawSource.
    int AddDrawSource(DrawSource source);
    /// Unregisters a source; unknown ids are ignored. Safe to call from inside a source.
    void RemoveDrawSource(int id);

    /// Fills `out` with the current frame (world pass, then sources) and sorts it.
    void BuildFrame(DrawList& out);
    /// The main camera's background colour, or black without a camera.
    Color ClearColor() const;
    /// Text size in pixels as drawn (see TextMeasurer).
    Vec2 MeasureText(const std::string& text, float fontSize, bool bold = true, float wrapWidth = 0);

    /// Draws the frame through the renderer, if one is installed.
    void EndFrame() override;

private:
    struct Source {
        int id;
        DrawSource draw;
    };
    void DrawWorld(DrawList& out);

    Engine& engine_;
    Renderer* renderer_ = nullptr;
    TextMeasurer* measurer_ = nullptr;
    std::vector<Source> sources_;
    int nextSource_ = 1;
    DrawList frame_;
};

} // namespace capy
