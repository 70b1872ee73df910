#pragma once
#include <gtest/gtest.h>

#include <functional>

#include "engine/Engine.h"
#include "engine/TweenManager.h"
#include "engine/TweenTransform.h"

namespace capy::testing {

/// Runs `action` inside the Update of the next frame, as game code would.
struct DuringUpdate : Component {
    std::function<void()> action;
    void Update() override {
        if (auto a = std::exchange(action, nullptr)) a();
    }
};

class TweenTest : public ::testing::Test {
protected:
    /// Runs frames until `frame` (the engine's frame count) has run.
    void RunTo(std::int64_t frame) {
        while (engine.time().frameCount() < frame) engine.Frame();
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame();
    }
    /// Runs the next frame with `action` called during its Update; returns that frame's number.
    std::int64_t InNextUpdate(std::function<void()> action) {
        if (!runner) runner = engine.CreateGameObject("Runner")->AddComponent<DuringUpdate>();
        runner->action = std::move(action);
        engine.Frame();
        return engine.time().frameCount();
    }
    GameObject* Make(const std::string& name = "Target") { return engine.CreateGameObject(name); }

    Engine engine;
    DuringUpdate* runner = nullptr;
};

} // namespace capy::testing
