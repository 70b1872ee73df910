/*
 * Keeps a cell's lock flag in step with its marker object, while the picked state lives solely in
 * the graphic's tint: recolouring the graphic changes what IsSelected answers, and without a
 * graphic it is false.
 */
#include "editor/LevelGDCell.h"

#include "engine/GameObject.h"
#include "engine/Reflect.h"
#include "engine/SpriteRenderer.h"

namespace capy::LevelGD {

void Cell::Reflect(Reflector& r) {
    r.Field("lockedObj", lockedObj);
    r.Field("graphic", graphic);
}

void Cell::Init(int x, int y) {
    idX = x;
    idY = y;
}

void Cell::OnSelected() {
    if (graphic) graphic->color = SELECTED_COLOR;
}

void Cell::OnDeselected() {
    if (graphic) graphic->color = DESELECTED_COLOR;
}

void Cell::OnLocked() {
    if (lockedObj) lockedObj->SetActive(true);
    isLocked = true;
}

void Cell::OnUnlocked() {
    if (lockedObj) lockedObj->SetActive(false);
    isLocked = false;
}

bool Cell::IsSelected() const { return graphic && graphic->color == SELECTED_COLOR; }

} // namespace capy::LevelGD
