#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace capy {

class GameObject;
class SpriteRenderer;

/// A turn drawn on the board: an arc about `pivot` from one facing to another, the way round it
/// goes (+1 counter-clockwise, -1 clockwise).
struct MarkArc {
    Vec2 pivot;
    float radius = 1;
    float fromDegrees = 0;
    float toDegrees = 0;
    int side = 1;
};

/// What the board draws of the rules over its cells: the line or the side that refused a move
/// lights for a moment, the faint path a held capybara would run, and the hint's hand with the
/// arc of its turn. Lives on the board's object; its pictures are its own children, made on first
/// use and kept for the next.
class BoardMarks : public Component {
public:
    static constexpr float FLASH_TIME = 0.5f;
    static constexpr const char* CELL_SPRITE = "Sprites/Cell/Cell";
    static constexpr const char* DOT_SPRITE = "Sprites/Marks/Dot";
    static constexpr const char* HAND_SPRITE = "Sprites/Hand";
    /// A refusal's light: the palette's danger red, soft enough for the cells to read through.
    static constexpr Color FLASH_COLOR{0xE7 / 255.0f, 0x1D / 255.0f, 0x36 / 255.0f, 0.55f};
    static constexpr Color PATH_FREE_COLOR{1, 1, 1, 0.6f};
    static constexpr Color PATH_BLOCKED_COLOR{0xE7 / 255.0f, 0x1D / 255.0f, 0x36 / 255.0f, 0.7f};
    static constexpr Color HINT_COLOR{0xFF / 255.0f, 0x9F / 255.0f, 0x1C / 255.0f, 1};

    /// Cell centres lit by the last refusal, and what it was ("tap" or "turn"); lit while
    /// `flashAge` < FLASH_TIME.
    std::vector<Vec2> flashed;
    std::string flashKind;
    float flashAge = FLASH_TIME;
    /// The held capybara's path: where it is drawn and whether it leaves the board.
    std::vector<Vec2> path;
    bool pathLeaves = false;
    bool pathShown = false;
    /// The hint on show: where the hand points and the turn's arc, if any.
    bool hintShown = false;
    Vec2 hintPoint;
    std::optional<MarkArc> hintArc;

    std::string TypeName() const override { return "BoardMarks"; }
    void Update() override;

    /// Lights the cells at `points` for FLASH_TIME; `kind` names the refusal.
    void Flash(const std::vector<Vec2>& points, const std::string& kind);
    /// Shows the dots of a run along `points`; `leaves` when nothing stops it.
    void ShowPath(const std::vector<Vec2>& points, bool leaves);
    void HidePath();
    /// The hand at `point`, with the arc of a turn when given; without `hand`, the arc alone (the
    /// first level's drag tutorial has a hand of its own).
    void ShowHint(Vec2 point, const std::optional<MarkArc>& arc, bool hand = true);
    void HideHint();
    /// Everything put away (the board is recycled).
    void Clear();
    bool IsFlashing() const { return flashAge < FLASH_TIME; }

private:
    SpriteRenderer* Sprite(std::vector<SpriteRenderer*>& pool, std::size_t index, const char* sprite, int order);
    static void HideFrom(std::vector<SpriteRenderer*>& pool, std::size_t from);

    std::vector<SpriteRenderer*> flashSprites_;
    std::vector<SpriteRenderer*> pathSprites_;
    std::vector<SpriteRenderer*> arcSprites_;
    SpriteRenderer* hand_ = nullptr;
    float hintAge_ = 0;
};

} // namespace capy
