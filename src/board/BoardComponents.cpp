/*
 * Enters the board's component classes and the shared AutoDestroy in the registry it is handed,
 * each under a string equal to its class name, so they can be found by that name.
 */
#include "board/BoardComponents.h"

#include "board/BoardMarks.h"
#include "board/Capybara.h"
#include "board/Cell.h"
#include "board/Grid.h"
#include "board/KeepUpright.h"
#include "board/Stone.h"
#include "engine/ComponentRegistry.h"
#include "util/AutoDestroy.h"

namespace capy {

void RegisterBoardComponents(ComponentRegistry& registry) {
    registry.Register<Grid>("Grid");
    registry.Register<BoardMarks>("BoardMarks");
    registry.Register<Cell>("Cell");
    registry.Register<Stone>("Stone");
    registry.Register<KeepUpright>("KeepUpright");
    registry.Register<Capybara>("Capybara");
    registry.Register<AutoDestroy>("AutoDestroy");
}

} // namespace capy
