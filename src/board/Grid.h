#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/BoardLayers.h"
#include "board/BoardRules.h"
#include "board/ColCell.h"
#include "board/LevelValidation.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace capy {

class BoardMarks;
class Capybara;
class Cell;
class Stone;

/// The board: turns a level record into cells, capybaras and stones under its own object (which
/// stands at the world origin, unrotated and unscaled), keeps the three lists, counts escapes,
/// plays the win and gives every piece back to the object pool. What it needs of the level
/// around it (masks, screen edges, who hears of the win) is handed in by the level controller.
class Grid : public Component {
public:
    static constexpr const char* CELL_TEMPLATE = "Gameplay/Cell";
    static constexpr const char* STONE_TEMPLATE = "Gameplay/Stone";
    static constexpr const char* CHARACTER_FOLDER = "Gameplay/";
    static constexpr const char* CONFETTI_TEMPLATE = "VFX/VFX_Confetti";

    /// Columns by idX.
    std::vector<ColCell> colCells;
    /// Capybaras in record order: the index CharacterData.characterLinked refers to.
    std::vector<Capybara*> characters;
    std::vector<Stone*> stones;
    int width = 0;
    /// Masks of the board's physics queries.
    BoardLayers layers;
    /// World x of the screen's right edge and y of its top edge once the camera is sized: a run
    /// leaves the screen past them.
    float screenRight = 0;
    float screenTop = 0;
    /// Called once the last capybara has escaped, after the confetti (the level's win); empty:
    /// the board only celebrates.
    std::function<void()> onCleared;
    /// Why the last InitMap stopped; empty after a board was built.
    std::string buildError;

    std::string TypeName() const override { return "Grid"; }
    /// Listens to "Escape".
    void Start() override;

    /// Builds the board of a checked level record. A piece whose template is missing stops the
    /// build: what was built goes back to the pool, buildError says why (also printed) and false
    /// is returned. Anything left from an earlier board is given back first.
    bool InitMap(const ValidLevelData& level);
    /// Handler of "Escape": counts and, on the last escape, plays the win (sound, confetti, then
    /// onCleared).
    void Escape();
    /// Capybaras that have left the board.
    int GetAmountPetEscape() const;
    /// Reverses every capybara in list order; escaped ones ignore it.
    void Shuffle();
    /// Gives every cell (column by column, bottom to top), capybara and stone back to the pool,
    /// stopping what they still had running, and empties the three lists.
    void RecycleAllElement();

    /// The cell at an address, or nullptr off the board.
    Cell* GetCell(int idX, int idY) const;

    /// The rules of the board built last, or nullptr before one is built. Every legality the
    /// pieces and the touch handling decide is asked here.
    BoardRules* Rules();
    /// Where the board stands now, as the rules see it: each capybara's facing (escaped once its
    /// run has begun) and its lock. Pivots moved by a reversal are passed on to the rules first.
    BoardPosition Position();
    /// The capybara's index in `characters`, -1 when it is not on this board.
    int IndexOf(const Capybara* capybara) const;
    /// The grid facing 0..5 of a capybara from its start cell to its end cell, -1 if none.
    int FacingOf(const Capybara& capybara) const;
    /// The cell a capybara's end lies on at `facing`, or nullptr off the board.
    Cell* EndCellAt(const Capybara& capybara, int facing) const;
    /// What the board draws over its cells (refusals, a held capybara's path, the hint); made on
    /// first use, on the board's own object.
    BoardMarks& Marks();
    /// The world centres of cells at those addresses (addresses off the board are left out).
    std::vector<Vec2> CellPositions(const std::vector<CellData>& cells) const;
    /// The board's shape as built.
    const BoardShape& Shape() const { return shape; }
    /// Scale of the win confetti for a board `width` columns wide.
    static float ConfettiScale(int width);

private:
    bool Refuse(const std::string& why);

    BoardShape shape;
    std::optional<BoardRules> rules;
};

} // namespace capy
