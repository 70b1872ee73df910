/*
 * Drives one capybara from its placement on the board until it has run off the screen. The start
 * cell is its pivot and the end cell gives its facing; a drag changes only the end cell, through
 * CheckCanPlaceEndCell, and OnEndDrag then snaps the body, marks its cells and either runs or
 * reacts. Whether it may turn or run is asked of the grid's BoardRules, with circle casts when
 * there are none. Run frees the cells at once, but hasEscape is set only when the path ends. The
 * object is reused between levels, so OnRecycle stops what is still going on and Init resets what
 * is left.
 */
#include "board/Capybara.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "board/BoardMarks.h"
#include "board/BoardRules.h"
#include "board/CapybaraCasts.h"
#include "board/Cell.h"
#include "board/ColliderOwner.h"
#include "board/Grid.h"
#include "board/HexGeometry.h"
#include "board/KeepUpright.h"
#include "board/Stone.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/MeshRenderer.h"
#include "engine/ObjectPool.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics2D.h"
#include "engine/Reflect.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SpriteRenderer.h"
#include "engine/TweenManager.h"
#include "engine/TweenTransform.h"
#include "platform/Platform.h"
#include "util/SoundHook.h"

namespace capy {

namespace {

constexpr const char* UNLOCK_VFX = "VFX/VFX_Unlock";
constexpr const char* GET_DOG_VFX = "VFX/VFX_GetDog";

Physics2D& Physics() { return Engine::Current().Service<Physics2D>(); }

GameObject* SpawnEffect(const char* path) { return Engine::Current().Service<ObjectPool>().Spawn(path); }

Vec2 PositionOf(const Cell* cell) { return cell->transform().position().xy(); }

BoardPoint ToBoardPoint(Vec2 p) { return {p.x, p.y}; }

// Null for an index outside the list. The pointer leads into the caller's vector and lasts only
// while that vector is unchanged.
const std::string* Pick(const std::vector<std::string>& sprites, int index) {
    if (index < 0 || index >= static_cast<int>(sprites.size())) return nullptr;
    return &sprites[static_cast<std::size_t>(index)];
}

// An index without a sprite clears the name, so a reused capybara does not keep the picture of its
// last level.
void SetSprite(SpriteRenderer* renderer, const std::vector<std::string>& sprites, int index) {
    if (!renderer) return;
    const std::string* sprite = Pick(sprites, index);
    renderer->sprite = sprite ? *sprite : std::string();
}

} // namespace

void Capybara::Reflect(Reflector& r) {
    r.Field("graphic", graphic);
    r.Field("size", size);
    r.Field("headAnim", headAnim);
    r.Field("tailAnim", tailAnim);
    r.Field("bodyAnim", bodyAnim);
    r.Field("wingObj", wingObj);
    r.Field("dustVFX", dustVFX);
    r.Field("lockObj", lockObj);
    r.Field("lockDirectionObj", lockDirectionObj);
    r.Field("beltObj", beltObj);
    r.Field("keyTF", keyTF);
    r.Field("keyRender", keyRender);
    r.Field("keySprs", keySprs);
    r.Field("lockRender", lockRender);
    r.Field("lockSprs", lockSprs);
    r.Field("beltRender", beltRender);
    r.Field("beltSprs", beltSprs);
    // Init fills in whichever of these three is still null from the matching animation.
    r.Field("headRenderer", headRenderer, Reflector::eOptional);
    r.Field("tailRenderer", tailRenderer, Reflector::eOptional);
    r.Field("bodyRenderer", bodyRenderer, Reflector::eOptional);
    r.Field("pointCheck", pointCheck);
}

void Capybara::Awake() {
    // On the first spawn Init runs before Start would, so the key's authored place and the
    // collider are taken as soon as the object wakes.
    if (keyTF) {
        startPosKey = keyTF->localPosition();
        startRotKey = keyTF->localEulerZ();
        startScaleKey = keyTF->localScale();
    }
    col2D = gameObject().GetComponent<Collider2D>();
}

// The body can speak for head and tail because SetAnimation gives all three the same animation on
// track 0.
std::string Capybara::CurrentAnimation() const { return bodyAnim ? bodyAnim->currentAnimationName(0) : std::string(); }

BoardLayers Capybara::Layers() const { return grid ? grid->layers : BoardLayers{}; }

// Degrees from the start cell towards the end cell. Both cells must be set; the callers test them
// first.
float Capybara::Facing() const { return Mathf::Facing(PositionOf(startCell), PositionOf(endCell)); }

void Capybara::Show(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// Sets the same animation on head, body and tail so the parts keep in step. With zeroMix the new
// pose cuts in at once; without it the track's own mix time blends the two, as Run wants when it
// starts the run.
void Capybara::SetAnimation(const std::string& name, bool loop, float timeScale, bool zeroMix) {
    for (SkeletonAnimation* anim : {headAnim, bodyAnim, tailAnim}) {
        if (!anim) continue;
        if (TrackEntry* entry = anim->state().SetAnimation(0, name, loop)) {
            entry->timeScale = timeScale;
            entry->idle = name == "idle";
            if (zeroMix) entry->mixDuration = 0;
        }
    }
}

void Capybara::SetOrders(int head, int body, int tail) {
    if (headRenderer) headRenderer->sortingOrder = head;
    if (bodyRenderer) bodyRenderer->sortingOrder = body;
    if (tailRenderer) tailRenderer->sortingOrder = tail;
}

// Run hands the key to the grid for its flight, so a reused capybara has to take it back. The
// saved position, angle and scale are local to home, which is why the key is put under that parent
// before they are set.
void Capybara::ResetKey() {
    if (!keyTF) return;
    Transform* home = transform().childCount() > 0 ? transform().GetChild(0) : &transform();
    // A key that flew off in an earlier level waits, hidden, where it landed.
    if (keyTF->gameObject().activeInHierarchy() && keyTF->parent() == home) return;
    keyTF->gameObject().SetActive(true);
    keyTF->SetParent(home, false);
    keyTF->SetLocalPosition(startPosKey);
    keyTF->SetLocalEulerZ(startRotKey);
    keyTF->SetLocalScale(startScaleKey);
}

// Sets up a new or reused capybara. ResetKey comes first because it may switch the key on, and the
// data then decides whether it is shown. The link to another capybara is cleared and only its id
// is stored, so the pointer has to be set after this call; Run treats a null link as a key with
// nowhere to go.
void Capybara::Init(const CharacterData& data, Cell* start, Cell* end) {
    const bool lockDirection = data.isLockDirection;
    const bool locked = data.hasLocked;
    const bool key = data.hasKey;
    const int idLinked = data.idLinked;
    ResetKey();

    if (dustVFX) dustVFX->Stop(true);
    characterLinked = nullptr;
    hasEscape = false;
    onCollided = false;
    Show(wingObj, false);

    Show(lockObj, locked);
    if (locked) SetSprite(lockRender, lockSprs, idLinked);

    Show(lockDirectionObj, lockDirection);

    if (keyTF) Show(&keyTF->gameObject(), key);
    Show(beltObj, key);
    if (key) {
        SetSprite(keyRender, keySprs, idLinked);
        SetSprite(beltRender, beltSprs, idLinked);
    }

    // Run switches the collider off, so a reused capybara needs it back on.
    if (col2D) col2D->SetEnabled(true);

    // Prefers the renderer the animation itself refers to and falls back to the one on the same
    // object.
    auto meshOf = [](SkeletonAnimation* anim) -> MeshRenderer* {
        if (!anim) return nullptr;
        if (auto* linked = dynamic_cast<MeshRenderer*>(anim->meshRenderer.get())) return linked;
        return anim->gameObject().GetComponent<MeshRenderer>();
    };
    if (!headRenderer) headRenderer = meshOf(headAnim);
    if (!bodyRenderer) bodyRenderer = meshOf(bodyAnim);
    if (!tailRenderer) tailRenderer = meshOf(tailAnim);
    // Head and tail are drawn above the body. Rescue raises all three, so the usual orders are
    // restored here.
    SetOrders(1, 0, 1);

    startCell = start;
    endCell = end;
    isLockDirection = lockDirection;
    hasKey = key;
    hasLocked = locked;
    idCharactedLinked = data.characterLinked;
    // The cells of an earlier board went back to the pool with it.
    cells.clear();

    if (startCell && endCell) {
        // The object's origin sits on the start cell, so turning the transform swings the body
        // about its pivot.
        transform().SetLocalPosition(startCell->transform().localPosition());
        transform().SetLocalEulerZ(Facing());
    }

    SetAnimation("idle", true, 1, true);

    // A marking still pending from an earlier Init is dropped first, so only one is waiting.
    CancelInvoke(&Capybara::CheckOverlapCell);
    Invoke(&Capybara::CheckOverlapCell, FIRST_MARKING_DELAY);
}

// Casts a circle along the body, claims each cell it meets, then lets go of those held before but
// no longer met. If a two-cell body turns from cells A and B to A and C, A and C are claimed, B is
// released and the list ends as A, C.
void Capybara::CheckOverlapCell() {
    // A capybara sent away before its first marking (a tap within 0.1 s of the level's start)
    // must not claim cells on its way out or after it has gone.
    if (!startCell || !endCell || hasEscape || IsRunning()) return;
    const Vec2 origin = PositionOf(startCell);
    const float distance = Vec2::Distance(origin, PositionOf(endCell));
    // The direction comes from the transform, not from the end cell, so the rotation must be
    // snapped before this method is called.
    const Vec2 direction = Mathf::Direction(transform().localEulerZ());
    const auto hits =
        Physics().CircleCastAll(origin, CapybaraCasts::CAST_RADIUS, direction, distance, Layers().layerCell);

    std::vector<Cell*> hitCells;
    hitCells.reserve(hits.size());
    for (const RaycastHit2D& hit : hits) {
        Cell* cell = ColliderOwner<Cell>(hit.collider);
        if (!cell) continue;
        cell->OnSelected(this);
        hitCells.push_back(cell);
    }
    auto among = [](const std::vector<Cell*>& list, const Cell* cell) {
        return std::any_of(list.begin(), list.end(), [cell](const Cell* c) { return c->Match(*cell); });
    };
    std::erase_if(cells, [&](Cell* cell) {
        if (among(hitCells, cell)) return false;
        // A cell that another capybara has claimed meanwhile leaves the list, but its new owner's
        // claim is not touched.
        if (!cell->character || cell->character == this) cell->OnDeselected();
        return true;
    });
    for (Cell* cell : hitCells)
        if (!among(cells, cell)) cells.push_back(cell);
}

// Makes the candidate the new end cell only if it passes each test. A refused candidate leaves
// endCell as it was, so ending the drag snaps the body to the last place accepted.
void Capybara::CheckCanPlaceEndCell(Cell* candidate) {
    if (!candidate || !startCell || candidate->HasLocked()) return;
    if (!IsEndCellPlace(candidate)) return;
    if (BoardRules* rules = grid ? grid->Rules() : nullptr) {
        // Only a facing the body can sweep to from where it lies, either way round.
        const int index = grid->IndexOf(this);
        // The rules work with facing indices, so the pair of cells is first turned into the grid
        // direction that leads from one to the other.
        const std::optional<HexRun> run =
            RunBetween(grid->Shape(), {startCell->idX, startCell->idY}, {candidate->idX, candidate->idY});
        if (index < 0 || !run) return;
        const BoardPosition position = grid->Position();
        // 1 turns counterclockwise and -1 clockwise. One open way is enough: a neighbour that
        // blocks one side does not rule out a place reachable from the other.
        if (!rules->MakeMove(position, index, run->direction, 1) &&
            !rules->MakeMove(position, index, run->direction, -1))
            return;
    } else {
        const Vec2 origin = PositionOf(startCell);
        const Vec2 to = PositionOf(candidate);
        const Vec2 direction = (to - origin).Normalized();
        const float distance = Vec2::Distance(origin, to);
        const BoardLayers layers = Layers();
        // The capybara's own body is always met.
        const float radius = CapybaraCasts::CAST_RADIUS;
        if (Physics().CircleCastAll(origin, radius, direction, distance, layers.layerCharacter).size() > 1) return;
        // No stone is part of the body, so a single hit refuses here, while the cast above allows
        // for one.
        if (!Physics().CircleCastAll(origin, radius, direction, distance, layers.layerStone).empty()) return;
    }
    candidate->OnCanPlace();
    endCell = candidate;
}

bool Capybara::IsEndCellPlace(const Cell* cell) const {
    // The body lies on a straight run of its cells; the tip's overlap also reaches cells between
    // the grid lines, and the start cell itself gives no direction.
    const std::optional<HexRun> run =
        RunBetweenPositions(ToBoardPoint(PositionOf(startCell)), ToBoardPoint(PositionOf(cell)));
    // A body of size 3 covers the start cell, one between and the end cell, so its end lies 3 - 1
    // = 2 steps away.
    return run && run->steps == size - 1;
}

// Gives the closest cell near the tip that could hold the body's end, or null. Unfit cells are
// dropped before distances are compared, since a nearer cell off the grid lines would otherwise
// hide a usable one. Locks are not looked at here; CheckCanPlaceEndCell does that.
Cell* Capybara::CellUnderTip() const {
    if (!pointCheck || !startCell) return nullptr;
    const Vec2 tip = pointCheck->transform().position().xy();
    Cell* best = nullptr;
    float bestDistance = 0;
    // Registration order breaks ties, as a single overlap would.
    for (Collider2D* collider : Physics().OverlapCircleAll(tip, CapybaraCasts::TIP_CELL_RADIUS, Layers().layerCell)) {
        Cell* cell = ColliderOwner<Cell>(collider);
        if (!cell || !IsEndCellPlace(cell)) continue;
        const float distance = Vec2::Distance(tip, PositionOf(cell));
        if (!best || distance < bestDistance) {
            best = cell;
            bestDistance = distance;
        }
    }
    return best;
}

void Capybara::OnSelected() { SetAnimation("drag", true, 1, true); }

void Capybara::OnDeselected() { SetAnimation("idle", true, 1, true); }

void Capybara::OnEndDrag(bool checkCollider) {
    OnDeselected();
    if (!startCell || !endCell) return;
    // Snapping comes before the marking, which casts along the transform's rotation.
    transform().SetLocalEulerZ(Facing());
    CheckOverlapCell();
    Capybara* c = nullptr;
    Stone* s = nullptr;
    bool free = false;
    if (BoardRules* rules = grid ? grid->Rules() : nullptr; rules && grid->IndexOf(this) >= 0) {
        const BoardPosition position = grid->Position();
        const int index = grid->IndexOf(this);
        // CanRun also asks that the capybara is unlocked, so free can be false with neither a
        // capybara nor a stone ahead. In that case only this capybara reacts and nothing is
        // bumped.
        free = rules->CanRun(position, index);
        // The blocker is an index, so the rules and grid.characters must keep the same order.
        if (const std::optional<Blocker> ahead = rules->CapybaraAhead(position, index))
            c = grid->characters[static_cast<std::size_t>(ahead->capybara)];
        if (const std::optional<Blocker> ahead = rules->StoneAhead(position, index)) {
            const Cell* cell = grid->GetCell(ahead->cell.idX, ahead->cell.idY);
            s = cell ? cell->stone : nullptr;
        }
    } else {
        c = CheckCharacterCollided();
        s = CheckStoneCollided();
        free = !c && !s;
    }
    if (free) {
        Run();
        return;
    }
    // Without checkCollider a blocked capybara just stays in its new place, already snapped and
    // marked.
    if (!checkCollider) return;
    OnPuzzled();
    if (c && s) {
        const Vec3 here = transform().position();
        // Only the nearer of the two is bumped; at equal distances it is the stone.
        if (Vec3::Distance(here, c->transform().position()) < Vec3::Distance(here, s->transform().position()))
            c->OnCollided();
        else s->OnCollided();
    } else if (c) {
        c->OnCollided();
    } else if (s) {
        s->OnCollided();
    }
}

// Puts the body back on its last accepted end cell and shakes the head. Unlike OnEndDrag it does
// not start a run, even if the way is free.
void Capybara::SettleBack() {
    OnDeselected();
    if (!startCell || !endCell) return;
    transform().SetLocalEulerZ(Facing());
    CheckOverlapCell();
    OnRefused();
}

// Called when the key lands, not when its carrier sets off, so the lock stays shut for the length
// of the key's flight.
void Capybara::Unlock() {
    if (lockObj) {
        if (GameObject* vfx = SpawnEffect(UNLOCK_VFX)) vfx->transform().SetPosition(lockObj->transform().position());
    }
    Show(lockObj, false);
    hasLocked = false;
}

// Swapping the ends turns the body the opposite way over the same cells, so they need no new
// marking. The transform has to move because the pivot is now the other end. BoardRules keeps a
// pivot of its own, which is not updated here; SetPivot is the call for that.
void Capybara::Shuffle() {
    if (hasEscape || !startCell || !endCell) return;
    std::swap(startCell, endCell);
    transform().SetLocalPosition(startCell->transform().localPosition());
    transform().SetLocalEulerZ(Facing());
}

// Runs without asking whether the way is free. The raised orders draw it above capybaras that have
// the usual ones from Init.
void Capybara::Rescue() {
    if (dustVFX) dustVFX->Play();
    SetOrders(5, 4, 5);
    Show(wingObj, true);
    Run();
}

// The cast starts inside this body, so its own collider can be among the hits and is skipped. It
// has no length limit because a run needs the whole line ahead free.
Capybara* Capybara::CheckCharacterCollided() const {
    if (!startCell || !endCell) return nullptr;
    const auto hits =
        Physics().CircleCastAll(PositionOf(startCell), CapybaraCasts::CAST_RADIUS, Mathf::Direction(Facing()),
                                Physics2D::UNLIMITED, Layers().layerCharacter);
    for (const RaycastHit2D& hit : hits)
        if (Capybara* other = ColliderOwner<Capybara>(hit.collider); other && other != this) return other;
    return nullptr;
}

Stone* Capybara::CheckStoneCollided() const {
    if (!startCell || !endCell) return nullptr;
    const auto hits = Physics().CircleCastAll(PositionOf(startCell), CapybaraCasts::CAST_RADIUS,
                                              Mathf::Direction(Facing()), Physics2D::UNLIMITED, Layers().layerStone);
    for (const RaycastHit2D& hit : hits)
        if (Stone* stone = ColliderOwner<Stone>(hit.collider)) return stone;
    return nullptr;
}

RunPath Capybara::ComputeRunPath(Vec2 s, Vec2 u, float facing, float w, float h, float cy) {
    RunPath path;
    if (facing > -45 && facing <= 45) {
        path.side = eExitSide::Right;
        path.t0 = (w - s.x) / u.x;
        path.t1 = (w + 2 - s.x) / u.x;
    } else if (facing > 45 && facing <= 135) {
        path.side = eExitSide::Up;
        path.t0 = (h - cy - s.y) / u.y;
        path.t1 = (h + 2 - cy - s.y) / u.y;
    } else if (facing > -135 && facing <= -45) {
        path.side = eExitSide::Down;
        path.t0 = (2 * cy - h - s.y) / u.y;
        path.t1 = (2 * cy - (h + 2) - s.y) / u.y;
    } else {
        // This quarter spans the wrap at 180, so it takes what the other three leave. Here u.x is
        // negative, which makes the distance to the left edge positive.
        path.side = eExitSide::Left;
        path.t0 = (-w - s.x) / u.x;
        path.t1 = (-(w + 2) - s.x) / u.x;
    }
    path.p0 = {s.x + u.x * path.t0, s.y + u.y * path.t0, 0};
    path.p1 = {s.x + u.x * path.t1, s.y + u.y * path.t1, 0};
    return path;
}

// Does not test the way ahead; that is up to the caller. Key, cells and collider are dealt with at
// once, while the escape itself waits for the end of the path.
void Capybara::Run() {
    if (!startCell || !endCell) return;
    if (hasKey && keyTF) {
        Show(beltObj, false);
        // Without a linked capybara the key has nowhere to fly and leaves with its carrier.
        if (characterLinked) {
            // The key keeps its place in the world but no longer hangs on the capybara, so the run
            // does not drag it along.
            keyTF->SetParent(grid ? &grid->transform() : nullptr, true);
            const Vec3 target = characterLinked->lockObj ? characterLinked->lockObj->transform().position()
                                                         : characterLinked->transform().position();
            // The linked capybara may be gone when the key lands, so it is held by a handle and
            // tested then.
            Handle<Capybara> linked(characterLinked);
            GameObject* key = &keyTF->gameObject();
            keyTween = DOMove(*keyTF, target, KEY_FLIGHT_TIME).SetEase(Ease::Linear).OnComplete([key, linked] {
                key->SetActive(false);
                if (Capybara* opened = linked.get()) opened->Unlock();
                Platform::Haptics().Light();
            });
        }
    }

    SetAnimation("run", true, 2, false);
    // From here on the leaving body no longer stops the casts of other capybaras.
    if (col2D) col2D->SetEnabled(false);
    // The cells are freed at the start of the run, except any that another capybara has claimed.
    for (Cell* cell : cells)
        if (!cell->character || cell->character == this) cell->OnDeselected();

    const Vec2 s = startCell->transform().localPosition().xy();
    const Vec2 u = (endCell->transform().localPosition().xy() - s).Normalized();
    const Camera* camera = Camera::main();
    const float cy = camera ? camera->transform().localPosition().y : 0;
    const float right = grid ? grid->screenRight : 0;
    const float top = grid ? grid->screenTop : 0;
    const RunPath path = ComputeRunPath(s, u, Facing(), right, top, cy);
    // The puff lands where the player sees it: just inside the edge the capybara leaves by.
    puffAt_ = {path.p0.x - u.x * PUFF_INSET, path.p0.y - u.y * PUFF_INSET, 0};
    if (graphic) {
        // Anticipation: a crouch along the body, then a stretch that lasts the run.
        Transform& body = graphic->transform();
        // Earlier tweens on the graphic are stopped and its scale reset, so the crouch starts from
        // the natural shape.
        Tweens().Kill(&body);
        body.SetLocalScale({1, 1, 1});
        DOScale(body, Vec3{CROUCH_SCALE.x, CROUCH_SCALE.y, 1}, CROUCH_TIME).SetEase(Ease::OutSine);
        DOScale(body, Vec3{STRETCH_SCALE.x, STRETCH_SCALE.y, 1}, STRETCH_TIME)
            .SetDelay(CROUCH_TIME)
            .SetEase(Ease::OutBack);
    }
    // The time grows with the distance t1, which keeps the speed the same for short and long runs.
    // The lower bound covers an end point behind the start: with no grid, right is 0, and from s.x
    // = 3 facing 0 t1 is (0 + 2 - 3) / 1 = -1, which becomes zero time.
    runTween = DOPath(transform(), {path.p0, path.p1}, std::max(0.0f, path.t1 * RUN_TIME_PER_UNIT), PathType::Linear,
                      PathMode::Full3D, 10)
                   .SetDelay(CROUCH_TIME)
                   .SetEase(Ease::Linear)
                   .OnWaypointChange([this](int index) { OnWayPointChange(index); })
                   .OnComplete([this] {
                       // Set before the event goes out, so whoever handles it already finds this
                       // capybara escaped.
                       hasEscape = true;
                       Platform::Haptics().Medium();
                       Engine::Current().events().Emit("Escape");
                   });
}

void Capybara::OnWayPointChange(int index) {
    // Other waypoints are ignored, so sound and puff do not repeat along the path.
    if (index != 1) return;
    PlaySound("EndSub");
    if (GameObject* vfx = SpawnEffect(GET_DOG_VFX)) vfx->transform().SetPosition(puffAt_);
}

void Capybara::OnCollided() {
    // A bump during the hop is ignored; the flag is cleared when the hop ends.
    if (onCollided) return;
    for (SkeletonAnimation* anim : {headAnim, bodyAnim, tailAnim}) {
        if (!anim) continue;
        anim->state().SetAnimation(0, "collided", true);
        if (TrackEntry* rest = anim->state().AddAnimation(0, "idle", true, 0)) rest->idle = true;
    }
    onCollided = true;
    if (!graphic) return;
    Tweens().Kill(graphic);
    // Two loops with Yoyo are one way up and one way back, so the graphic returns to its starting
    // height.
    DOLocalMoveY(graphic->transform(), BUMP_HEIGHT, BUMP_TIME)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([this] { onCollided = false; });
}

// Flashes the cells up to and including the blocker, then tilts the head. The flash needs the
// rules and a place in the grid's list; the tilt works without them.
void Capybara::OnPuzzled() {
    if (grid) {
        if (BoardRules* rules = grid->Rules(); rules && grid->IndexOf(this) >= 0)
            grid->Marks().Flash(grid->CellPositions(rules->BlockedLine(grid->Position(), grid->IndexOf(this))), "tap");
    }
    if (!headAnim) return;
    // Killing the old tween first sets the head upright through its OnKill, before the new tilt
    // begins.
    refuseTween.Kill();
    reaction_ = "puzzled";
    Transform& head = headAnim->transform();
    // Tips the head to one side, holds it as if thinking, and comes back upright.
    refuseTween = Tweens()
                      .To(
                          &headAnim->gameObject(), [] { return 0.0f; },
                          [&head](float t) {
                              // The tilt rises over the first fifth, holds from 0.2 to 0.7 and
                              // falls over the last 0.3. At t = 0.1, in is 0.5 and the sine gives
                              // about 0.71 of PUZZLED_ANGLE; t = 0.85 gives the same on the way
                              // down.
                              const float in = std::min(1.0f, t / 0.2f);
                              const float out = std::min(1.0f, (1 - t) / 0.3f);
                              const float ease = std::sin(std::min(in, out) * std::numbers::pi_v<float> / 2);
                              head.SetLocalEulerZ(PUZZLED_ANGLE * ease);
                          },
                          1.0f, PUZZLED_TIME)
                      .SetEase(Ease::Linear)
                      .OnKill([&head] { head.SetLocalEulerZ(0); });
}

void Capybara::OnLockedPress() {
    PlaySound("Locked");
    KeepUpright* upright = lockObj ? lockObj->GetComponent<KeepUpright>() : nullptr;
    if (!upright) return;
    // The kill must come before the angle is read below. Its OnKill puts the padlock back at rest,
    // so repeated presses do not take an angle from mid-swing as the new resting one.
    lockTween.Kill();
    reaction_ = "locked";
    Handle<KeepUpright> held(upright);
    const float rest = upright->angle;
    // The padlock swings on its shackle, twice each way, dying away; it is kept upright, so the
    // swing is of the angle it is kept at.
    lockTween = Tweens()
                    .To(
                        lockObj, [] { return 0.0f; },
                        [held, rest](float t) {
                            // The sine makes two full waves while 1 - t shrinks them. At t = 0.125
                            // the swing is 0.875 of LOCK_WIGGLE_ANGLE to one side, at t = 0.375 it
                            // is 0.625 to the other.
                            if (KeepUpright* u = held.get())
                                u->angle =
                                    rest + LOCK_WIGGLE_ANGLE * (1 - t) * std::sin(t * 4 * std::numbers::pi_v<float>);
                        },
                        1.0f, LOCK_WIGGLE_TIME)
                    .SetEase(Ease::Linear)
                    .OnKill([held, rest] {
                        if (KeepUpright* u = held.get()) u->angle = rest;
                    });
}

// The stored name is not cleared when a reaction ends, so the tween's activity decides whether it
// still counts. The padlock has its own tween; the two head reactions share refuseTween.
std::string Capybara::Reaction() const {
    if (reaction_ == "locked") return lockTween.IsActive() ? reaction_ : "";
    return refuseTween.IsActive() ? reaction_ : "";
}

void Capybara::OnRefused() {
    // A head movement already under way is left to finish, whereas OnPuzzled cuts it short and
    // starts anew.
    if (refuseTween.IsActive() || !headAnim) return;
    reaction_ = "shake";
    Transform& head = headAnim->transform();
    // Three swings about the neck, dying away.
    refuseTween =
        Tweens()
            .To(
                &headAnim->gameObject(), [] { return 0.0f; },
                [&head](float t) {
                    // Three full waves, fading to nothing at t = 1. The first peak, at t = 1/12,
                    // reaches about 0.92 of REFUSE_ANGLE, and the opposite one at t = 0.25 reaches
                    // 0.75.
                    const float fade = 1 - t;
                    head.SetLocalEulerZ(REFUSE_ANGLE * fade * std::sin(t * 3 * 2 * std::numbers::pi_v<float>));
                },
                1.0f, REFUSE_TIME)
            .SetEase(Ease::Linear)
            .OnKill([&head] { head.SetLocalEulerZ(0); });
}

// Stops the delayed marking and the tweens, which would otherwise go on acting on an object that
// is out of play or already reused.
void Capybara::OnRecycle() {
    CancelInvoke(&Capybara::CheckOverlapCell);
    runTween.Kill();
    refuseTween.Kill();
    lockTween.Kill();
    if (keyTween.IsActive()) {
        keyTween.Kill();
        // Init brings a hidden key home.
        if (keyTF) keyTF->gameObject().SetActive(false);
    }
    if (graphic) {
        Tweens().Kill(graphic, true);
        // Crouch and stretch were started on the transform, not on the graphic object, so they
        // need a kill of their own. Run ends with the body stretched, so the scale is reset even
        // if both had finished.
        Tweens().Kill(&graphic->transform());
        graphic->transform().SetLocalScale({1, 1, 1});
    }
    // Cleared whatever became of the hop, since OnCollided does nothing while the flag is set.
    onCollided = false;
}

} // namespace capy
