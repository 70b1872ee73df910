#include "app/SimState.h"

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
    return {{"isPlayingGame", level->isPlayingGame},
            {"isUsingItem", level->isUsingItem},
            {"idItem", level->idItem},
            {"characterSelected", level->SelectedIndex()}};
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
    if (!c->StartCell() || !c->EndCell()) return std::nullopt;
    const Vec2 start = c->StartCell()->transform().position().xy();
    const Vec2 end = c->EndCell()->transform().position().xy();
    return SimDriver::CapybaraGrip{start, (start + end) * 0.5f};
}

} // namespace capy::sim
