#include "flow/LevelController.h"

#include "board/Grid.h"
#include "engine/Reflect.h"

namespace capy {

void LevelController::Reflect(Reflector& r) { r.Field("grid", grid, Reflector::eOptional); }

} // namespace capy
