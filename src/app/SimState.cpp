/*
 * Reads the live game objects and turns them into sections of the driver's state report, and finds
 * the two points a pointer gesture needs. A section is JSON null while its subject does not exist,
 * and SimDriver::State then leaves its key out. Nothing here changes the game: the angle clean-up
 * works on a copy of the report.
 */
#include "app/SimState.h"

#include <cmath>

#include "board/Capybara.h"
#include "board/Cell.h"
#include "board/Grid.h"
#include "engine/Camera.h"
#include "flow/GameManager.h"
#include "flow/LevelController.h"

namespace capy::sim {

nlohmann::json GameState() {
    const GameManager* game = GameManager::InstanceIfAlive();
    if (!game) return nullptr;
    return {{"canControl", game->canControl}, {"startTime", game->startTime}, {"level", game->loadedLevel}};
}

nlohmann::json ControllerState() {
    const LevelController* level = LevelController::InstanceIfAlive();
    if (!level) return nullptr;
    // Looks at lastMove without clearing it. SimDriver::Play takes the move away, so it reads null
    // here right after a play.
    return {{"isPlayingGame", level->isPlayingGame},
            {"isUsingItem", level->isUsingItem},
            {"idItem", level->idItem},
            {"characterSelected", level->SelectedIndex()},
            {"lastMove", level->lastMove ? nlohmann::json(FormatMove(*level->lastMove)) : nlohmann::json()},
            {"hint", {{"idle", level->hint.idle},
                      {"move", level->hint.shown ? nlohmann::json(FormatMove(*level->hint.shown)) : nlohmann::json()}}}};
}

// One correction is enough, since fmod leaves less than a full turn: -250 becomes 110, 540 becomes
// 180 and -180 becomes 180.
double StateAngle(double degrees) {
    double a = std::fmod(degrees, 360.0);
    if (a <= -180) a += 360;
    else if (a > 180) a -= 360;
    // fmod(-360, 360) is -0.0, which compares equal to 0 and would otherwise be printed with its
    // sign.
    return a == 0 ? 0.0 : a; // never -0
}

nlohmann::json WithStateAngles(nlohmann::json section) {
    // Turning leaves the engine's angle wherever the sweep ended (360, -250); scripts compare
    // facings, so one turn of the circle reads the same however it was reached.
    if (section.is_object() && section.contains("characters") && section["characters"].is_array())
        for (nlohmann::json& c : section["characters"])
            if (c.is_object() && c.contains("rotation") && c["rotation"].is_number())
                c["rotation"] = StateAngle(c["rotation"].get<double>());
    return section;
}

nlohmann::json CameraState() {
    const Camera* camera = Camera::main();
    if (!camera) return nullptr;
    const Vec3 p = camera->transform().position();
    return {{"orthographicSize", camera->orthographicSize}, {"position", {p.x, p.y, p.z}}};
}

std::optional<SimDriver::CapybaraGrip> CapybaraGripOf(int index) {
    const LevelController* level = LevelController::InstanceIfAlive();
    if (!level || !level->grid || index < 0) return std::nullopt;
    const auto& list = level->grid->characters;
    if (index >= static_cast<int>(list.size())) return std::nullopt;
    const Capybara* c = list[static_cast<std::size_t>(index)];
    // A capybara lacking either cell counts as off the board, so the caller refuses the gesture.
    if (!c->StartCell() || !c->EndCell()) return std::nullopt;
    const Vec2 start = c->StartCell()->transform().position().xy();
    const Vec2 end = c->EndCell()->transform().position().xy();
    // With cells at (0, 0) and (2, 0) the body is (1, 0), so a drag circles the start cell at
    // radius 1.
    return SimDriver::CapybaraGrip{start, (start + end) * 0.5f};
}

} // namespace capy::sim
