/*
 * Places an editor stone on a cell and shows picking through the sprite's tint. The tint is the
 * only record of it, so recolouring the sprite changes IsSelected, which is false without a
 * graphic.
 */
#include "editor/LevelGDStone.h"

#include "editor/LevelGDCell.h"
#include "engine/GameObject.h"
#include "engine/Reflect.h"
#include "engine/SpriteRenderer.h"

namespace capy::LevelGD {

void Stone::Reflect(Reflector& r) { r.Field("graphic", graphic); }

void Stone::Init(const Cell& cell) {
    transform().SetPosition(cell.transform().position());
    idX = cell.idX;
    idY = cell.idY;
    isPlaced = true;
}

void Stone::OnSelected() {
    if (graphic) graphic->color = SELECTED_COLOR;
}

void Stone::OnDeselected() {
    if (graphic) graphic->color = DESELECTED_COLOR;
}

bool Stone::IsSelected() const { return graphic && graphic->color == SELECTED_COLOR; }

} // namespace capy::LevelGD
