#include "board/BoardMarks.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

namespace capy {

namespace {

// Above the cells and their markers, beneath the pieces: a lit cell never hides what stands on it.
constexpr int FLASH_ORDER = -27;
constexpr float PATH_STOP_SCALE = 0.75f; // the dot where a blocked path stops
// The path lies over the pieces, faint, so it reads even where the blocker covers its line.
constexpr int PATH_ORDER = 40;
// The hint lies over everything on the board.
constexpr int ARC_ORDER = 60;
constexpr int HAND_ORDER = 61;
constexpr float CELL_SCALE = 0.92f;
constexpr float PATH_DOT_SCALE = 0.42f;
constexpr float ARC_DOT_SCALE = 0.5f;
constexpr float ARC_END_SCALE = 0.9f;
constexpr float ARC_DOT_STEP = 0.28f; // world units between dots of the arc
// The hand's picture is drawn for the canvas; on the board it is about a cell wide.
constexpr float HAND_SCALE = 0.42f;
constexpr float HAND_BOB = 0.12f;
constexpr float HAND_BOB_TIME = 0.9f;

const char* NameOf(int order) {
    switch (order) {
    case FLASH_ORDER: return "Flash";
    case PATH_ORDER: return "Path";
    case ARC_ORDER: return "Arc";
    default: return "Hand";
    }
}

float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

} // namespace

SpriteRenderer* BoardMarks::Sprite(std::vector<SpriteRenderer*>& pool, std::size_t index, const char* sprite,
                                   int order) {
    while (pool.size() <= index) {
        GameObject* object =
            Engine::Current().CreateGameObject(std::string(NameOf(order)) + std::to_string(pool.size()), &transform());
        SpriteRenderer* renderer = object->AddComponent<SpriteRenderer>();
        renderer->sprite = sprite;
        renderer->sortingOrder = order;
        pool.push_back(renderer);
    }
    SpriteRenderer* renderer = pool[index];
    renderer->gameObject().SetActive(true);
    return renderer;
}

void BoardMarks::HideFrom(std::vector<SpriteRenderer*>& pool, std::size_t from) {
    for (std::size_t i = from; i < pool.size(); ++i) pool[i]->gameObject().SetActive(false);
}

void BoardMarks::Flash(const std::vector<Vec2>& points, const std::string& kind) {
    flashed = points;
    flashKind = kind;
    flashAge = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        SpriteRenderer* cell = Sprite(flashSprites_, i, CELL_SPRITE, FLASH_ORDER);
        cell->transform().SetLocalPosition({points[i].x, points[i].y, 0});
        cell->transform().SetLocalScale({CELL_SCALE, CELL_SCALE, 1});
        cell->color = FLASH_COLOR;
    }
    HideFrom(flashSprites_, points.size());
    Update();
}

void BoardMarks::ShowPath(const std::vector<Vec2>& points, bool leaves) {
    if (pathShown && points == path && leaves == pathLeaves) return;
    path = points;
    pathLeaves = leaves;
    pathShown = true;
    for (std::size_t i = 0; i < points.size(); ++i) {
        SpriteRenderer* dot = Sprite(pathSprites_, i, DOT_SPRITE, PATH_ORDER);
        dot->transform().SetLocalPosition({points[i].x, points[i].y, 0});
        const float scale = !leaves && i + 1 == points.size() ? PATH_STOP_SCALE : PATH_DOT_SCALE;
        dot->transform().SetLocalScale({scale, scale, 1});
        dot->color = leaves ? PATH_FREE_COLOR : PATH_BLOCKED_COLOR;
    }
    HideFrom(pathSprites_, points.size());
}

void BoardMarks::HidePath() {
    pathShown = false;
    path.clear();
    HideFrom(pathSprites_, 0);
}

void BoardMarks::ShowHint(Vec2 point, const std::optional<MarkArc>& arc, bool hand) {
    hintShown = true;
    hintPoint = point;
    hintArc = arc;
    hintAge_ = 0;
    if (!hand_) {
        std::vector<SpriteRenderer*> one;
        hand_ = Sprite(one, 0, HAND_SPRITE, HAND_ORDER);
    }
    hand_->gameObject().SetActive(hand);
    hand_->transform().SetLocalScale({HAND_SCALE, HAND_SCALE, 1});
    std::size_t dots = 0;
    if (arc) {
        // Dots along the turn from the head to the line it is to be let go on.
        float sweep = arc->toDegrees - arc->fromDegrees;
        if (arc->side > 0) while (sweep <= 0) sweep += 360;
        if (arc->side < 0) while (sweep >= 0) sweep -= 360;
        const float length = std::fabs(Radians(sweep)) * arc->radius;
        const int count = std::max(2, static_cast<int>(length / ARC_DOT_STEP));
        for (int k = 0; k < count; ++k) {
            const float angle = Radians(arc->fromDegrees + sweep * static_cast<float>(k) / static_cast<float>(count));
            SpriteRenderer* dot = Sprite(arcSprites_, dots++, DOT_SPRITE, ARC_ORDER);
            dot->transform().SetLocalPosition(
                {arc->pivot.x + arc->radius * std::cos(angle), arc->pivot.y + arc->radius * std::sin(angle), 0});
            const float grow = ARC_DOT_SCALE * (0.6f + 0.6f * static_cast<float>(k) / static_cast<float>(count));
            dot->transform().SetLocalScale({grow, grow, 1});
        }
        // The way round reads from the dots growing towards the new line, the last one largest.
        SpriteRenderer* last = Sprite(arcSprites_, dots++, DOT_SPRITE, ARC_ORDER);
        const float end = Radians(arc->toDegrees);
        last->transform().SetLocalPosition(
            {arc->pivot.x + arc->radius * std::cos(end), arc->pivot.y + arc->radius * std::sin(end), 0});
        last->transform().SetLocalScale({ARC_END_SCALE, ARC_END_SCALE, 1});
    }
    HideFrom(arcSprites_, dots);
    Update();
}

void BoardMarks::HideHint() {
    hintShown = false;
    hintArc.reset();
    if (hand_) hand_->gameObject().SetActive(false);
    HideFrom(arcSprites_, 0);
}

void BoardMarks::Clear() {
    flashAge = FLASH_TIME;
    flashed.clear();
    HideFrom(flashSprites_, 0);
    HidePath();
    HideHint();
}

void BoardMarks::Update() {
    const float dt = Engine::Current().time().deltaTime();
    if (!flashed.empty()) {
        if (flashAge >= FLASH_TIME) {
            flashed.clear();
            HideFrom(flashSprites_, 0);
        } else {
            // Up at once, held a moment, then gone: a blink the eye catches without a jolt.
            const float t = flashAge / FLASH_TIME;
            const float alpha = FLASH_COLOR.a * (t < 0.4f ? 1.0f : 1.0f - (t - 0.4f) / 0.6f);
            for (std::size_t i = 0; i < flashed.size() && i < flashSprites_.size(); ++i)
                flashSprites_[i]->SetAlpha(alpha);
            flashAge += dt;
        }
    }
    if (hintShown && hand_) {
        // (the hand's bob runs hidden too when the arc is shown alone: it costs nothing)
        // The hand taps at the capybara; the arc's dots brighten one after the other the way round.
        const float phase = std::fmod(hintAge_, HAND_BOB_TIME) / HAND_BOB_TIME;
        const float bob = HAND_BOB * (0.5f - 0.5f * std::cos(phase * 2 * std::numbers::pi_v<float>));
        hand_->transform().SetLocalPosition({hintPoint.x + bob * 0.4f, hintPoint.y - bob, 0});
        const std::size_t count = arcSprites_.size();
        std::size_t shown = 0;
        for (SpriteRenderer* s : arcSprites_) shown += s->gameObject().activeSelf() ? 1 : 0;
        for (std::size_t i = 0; i < shown && i < count; ++i) {
            const float at = static_cast<float>(i) / static_cast<float>(std::max<std::size_t>(1, shown));
            const float wave = 0.5f + 0.5f * std::cos(2 * std::numbers::pi_v<float> * (at - phase));
            Color c = HINT_COLOR;
            c.a = i + 1 == shown ? 1.0f : 0.45f + 0.55f * wave;
            arcSprites_[i]->color = c;
        }
        hintAge_ += dt;
    }
}

} // namespace capy
