/*
 * Drives the look of a capybara on the editor board from plain fields that Init or the header's
 * setters fill. Init stores those fields, sets the markers and lays the object between its two
 * cells. The field setters change no picture, so SetIdLinked, SetLock, SetLockDirection or SetKey
 * must follow them to bring the markers into step. Selection has no flag of its own: it is read
 * back from the body's animation.
 */
#include "editor/LevelGDCharacter.h"

#include <cmath>

#include "editor/LevelGDCell.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Reflect.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"

namespace capy::LevelGD {

namespace {

void Show(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// A colour index outside the template's table keeps the picture it has: the index is typed by
// hand and must not reach past the table.
void PutSprite(SpriteRenderer* renderer, const std::vector<std::string>& sprites, int index) {
    if (!renderer || index < 0 || index >= static_cast<int>(sprites.size())) return;
    renderer->sprite = sprites[static_cast<std::size_t>(index)];
}

} // namespace

void Character::Reflect(Reflector& r) {
    r.Field("size", size);
    r.Field("lockObj", lockObj);
    r.Field("lockDirectionObj", lockDirectionObj);
    r.Field("beltObj", beltObj);
    r.Field("keyTF", keyTF);
    r.Field("keyRender", keyRender);
    r.Field("lockRender", lockRender);
    r.Field("keySprs", keySprs);
    r.Field("lockSprs", lockSprs);
    r.Field("beltRender", beltRender, Reflector::eOptional);
    r.Field("beltSprs", beltSprs);
    r.Field("headAnim", headAnim);
    r.Field("tailAnim", tailAnim);
    r.Field("bodyAnim", bodyAnim);
}

void Character::Start() { Play("idle"); }

void Character::Play(const std::string& name) {
    for (SkeletonAnimation* anim : {headAnim, tailAnim, bodyAnim}) {
        if (!anim) continue;
        // Zero mix time makes the new pose replace the old one at once instead of blending.
        if (TrackEntry* entry = anim->state().SetAnimation(0, name, true)) entry->mixDuration = 0;
    }
}

// Only the body is asked, so without bodyAnim this stays false even after OnSelected.
bool Character::IsSelected() const {
    const TrackEntry* entry = bodyAnim ? bodyAnim->state().GetCurrent(0) : nullptr;
    return entry && entry->name == "drag";
}

void Character::PutLockSprite() { PutSprite(lockRender, lockSprs, idLinked); }

void Character::PutKeySprite() {
    PutSprite(keyRender, keySprs, idLinked);
    PutSprite(beltRender, beltSprs, idLinked);
}

void Character::Init(Cell* start, Cell* end, bool lockDirection, bool locked, bool key, int idCharacterLinked,
                     int colour) {
    // The markers take the new colour, so it is stored first.
    idLinked = colour;
    Show(lockObj, locked);
    if (locked) PutLockSprite();
    Show(lockDirectionObj, lockDirection);
    // The key is held by its Transform, which must be non-null before its object can be reached.
    if (keyTF) Show(&keyTF->gameObject(), key);
    Show(beltObj, key);
    if (key) PutKeySprite();

    startCell = start;
    endCell = end;
    isLockDirection = lockDirection;
    hasKey = key;
    hasLocked = locked;
    idCharactedLinked = idCharacterLinked;

    // The fields and markers are already updated here; only the placement is skipped.
    if (!startCell || !endCell) return;
    const Vec3 s = startCell->transform().localPosition();
    const Vec3 e = endCell->transform().localPosition();
    transform().SetLocalPosition(s);
    // A cell straight above the start, offset (0, 2), gives 90 degrees; the same cell twice gives
    // 0. Both positions are local, so the character's parent must share the cells' parent space.
    transform().SetLocalEulerZ(std::atan2(e.y - s.y, e.x - s.x) * RAD2DEG);
}

void Character::OnSelected() { Play("drag"); }

void Character::OnDeselected() { Play("idle"); }

void Character::SetIdLinked() {
    PutLockSprite();
    PutKeySprite();
}

// A hidden lock keeps its old picture until it is shown again or SetIdLinked runs.
void Character::SetLock() {
    Show(lockObj, hasLocked);
    if (hasLocked) PutLockSprite();
}

void Character::SetLockDirection() { Show(lockDirectionObj, isLockDirection); }

void Character::SetKey() {
    if (keyTF) Show(&keyTF->gameObject(), hasKey);
    Show(beltObj, hasKey);
    if (hasKey) PutKeySprite();
}

} // namespace capy::LevelGD
