/*
 * Keeps one board cell's occupant and its looks in step. Init resets a pooled cell for a new
 * board; after that, pieces claim it through the OnSelected overloads, and OnDeselected releases a
 * capybara. The lock flag and the stone outlast such a release, and within this class only Init
 * clears them.
 */
#include "board/Cell.h"

#include "engine/GameObject.h"
#include "engine/Reflect.h"
#include "engine/SpriteRenderer.h"

namespace capy {

void Cell::Reflect(Reflector& r) {
    r.Field("lockObj", lockObj);
    r.Field("canPlaceObj", canPlaceObj);
    r.Field("graphic", graphic);
    r.Field("defaultColor", defaultColor);
    r.Field("selectedColor", selectedColor);
}

void Cell::Init(int x, int y) {
    idX = x;
    idY = y;
    hasLocked = false;
    // A reused cell may still name the stone of an earlier board; that stone is gone.
    stone = nullptr;
    Show(lockObj, false);
    Show(canPlaceObj, false);
    OnDeselected();
}

void Cell::OnSelected(Capybara* who) {
    Show(canPlaceObj, false);
    // The first claim wins: a later piece still tints the cell but is not recorded as its
    // occupant.
    if (!character && !stone) character = who;
    Tint(selectedColor);
}

void Cell::OnSelected(Stone* what) {
    Show(canPlaceObj, false);
    if (!character && !stone) stone = what;
    Tint(selectedColor);
}

void Cell::OnDeselected() {
    character = nullptr;
    Show(canPlaceObj, false);
    Tint(defaultColor);
}

void Cell::OnLock() {
    hasLocked = true;
    Show(lockObj, true);
}

void Cell::OnCanPlace() { Show(canPlaceObj, true); }

bool Cell::IsCanPlaceShown() const { return canPlaceObj && canPlaceObj->activeSelf(); }

void Cell::Tint(Color color) {
    if (graphic) graphic->color = color;
}

void Cell::Show(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

} // namespace capy
