// What the page's tests may ask of the running game, one query at a time, answered as JSON:
//   "state"          the scene, profile, game, screens and board sections of capy-sim's state
//   "grip I"         capybara I's start cell and tap point, frame pixels (origin bottom-left)
//   "click TARGET"   the centre of a button, as capy-sim's click names it, frame pixels
//   "work"           the engine's time per frame since the last "work"
//   "screen"         the frame's size and safe area, frame pixels (origin bottom-left), and
//                    whether the device asks for reduced motion
// Read-only: input comes through the page, as a player's would.
#include <emscripten.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/SimState.h"
#include "board/BoardState.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/UIAutomation.h"
#include "engine/backend/web/WebPlatform.h"
#include "menus/UiState.h"
#include "profile/UserConfig.h"

using namespace capy;

namespace {

nlohmann::json Point(Vec2 p) { return nlohmann::json::array({p.x, p.y}); }

nlohmann::json Answer(const std::string& query) {
    std::istringstream words(query);
    std::string verb, arg;
    words >> verb;
    std::getline(words >> std::ws, arg);
    Engine& engine = Engine::Current();
    if (engine.time().frameCount() == 0) return {{"frame", 0}};
    if (verb == "state") {
        const Scene* scene = engine.scenes().activeScene();
        return {{"frame", engine.time().frameCount()},
                {"scene", scene && scene->buildIndex() >= 0 ? scene->name() : ""},
                {"profile", UserConfig::Instance().ToJson()},
                {"game", sim::GameState()},
                {"screens", ScreensState()},
                {"board", BoardState(engine)}};
    }
    if (verb == "grip") {
        const Camera* camera = Camera::main();
        const auto grip = sim::CapybaraGripOf(std::atoi(arg.c_str()));
        if (!camera || !grip) return nullptr;
        return {{"start", Point(camera->WorldToScreenPoint(grip->start).xy())},
                {"body", Point(camera->WorldToScreenPoint(grip->body).xy())}};
    }
    if (verb == "click") {
        const auto at = ClickPointOf(engine, arg);
        if (!at) return nullptr;
        return Point(*at);
    }
    if (verb == "screen") {
        const Screen& screen = engine.screen();
        const Rect& safe = screen.safeArea;
        return {{"width", screen.width},
                {"height", screen.height},
                {"safeArea", nlohmann::json::array({safe.x, safe.y, safe.width, safe.height})},
                {"reduceMotion", screen.reduceMotion}};
    }
    if (verb == "work") {
        const backend::FrameWork w = backend::TakeFrameWork();
        return {{"frames", w.frames}, {"meanMs", w.meanMs}, {"maxMs", w.maxMs}};
    }
    return {{"error", "unknown query: " + verb}};
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* capy_probe(const char* query) {
    static std::string answer;
    nlohmann::json out;
    // Asked between frames at any time, before the scenes exist too: a section that cannot be
    // read yet must not escape into the page and stop the game.
    try {
        out = Answer(query ? query : "");
    } catch (const std::exception& e) {
        out = {{"error", e.what()}};
    }
    answer = out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return answer.c_str();
}
