#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/HexGeometry.h"
#include "board/LevelData.h"
#include "board/Move.h"

namespace capy {

/// Facing value of a capybara that has left the board (or is on its way out).
inline constexpr uint8_t ESCAPED_FACING = HEX_DIRECTION_COUNT;

/// Where a level stands: each capybara's facing (or ESCAPED_FACING) and whether it is still
/// locked. Plain data, so the game, the solver and a saved position all speak it.
struct BoardPosition {
    std::vector<uint8_t> facings;
    std::vector<bool> locked;

    bool IsEscaped(int i) const { return facings[static_cast<size_t>(i)] == ESCAPED_FACING; }
    int Facing(int i) const { return facings[static_cast<size_t>(i)]; }
    bool IsLocked(int i) const { return locked[static_cast<size_t>(i)]; }
    /// Capybaras still on the board.
    int Left() const;
    bool operator==(const BoardPosition&) const = default;
};

/// A piece that stands in a capybara's way.
struct Blocker {
    enum class eKind { Capybara, Stone };
    eKind kind = eKind::Capybara;
    int capybara = -1; ///< for a capybara: its index
    CellData cell;     ///< the cell where the way is blocked
};

/// How far a capybara can be turned from where it lies: whole grid steps each way, or all the
/// way round.
struct TurnReach {
    int ccw = 0;
    int cw = 0;
    bool full = false;
};

/// The rules of play, over plain data: whether a capybara can run, which facings its body can
/// sweep to, and what a move leaves behind. The game's touch handling, the level solver, the
/// level checks and the generator all ask here, so the puzzle a player meets is the one proven.
///
/// A run needs the whole line ahead free of capybaras and stones, at any distance; cells,
/// locked or not, never block it. A turn of one grid step sweeps the body about its pivot over
/// the cells between the two lines whose centres lie within size - 1/2 cell pitches of the pivot
/// (the two lines' own cells included); any other capybara or stone on those cells blocks it. The
/// same cells are swept both ways, so a turn can always be turned back. The board's edge does not
/// block a sweep, but a capybara comes to rest only where its whole body lies on the board, off
/// stones and with its end cell unlocked.
class BoardRules {
public:
    /// Which cells are taken, worked out once per position for several questions.
    struct Occupancy {
        /// Per cell index: the capybara on it, STONE, or EMPTY.
        std::vector<int16_t> owner;
    };
    static constexpr int16_t EMPTY = -1;
    static constexpr int16_t STONE = -2;

    /// Needs a record that passed ValidateForBoard (addresses on the board, links in range).
    explicit BoardRules(const LevelData& level);

    int Count() const { return static_cast<int>(pieces.size()); }
    const BoardShape& Shape() const { return shape; }
    /// The level's starting position.
    BoardPosition Initial() const;
    /// Capybara i's pivot cell and length.
    CellData Pivot(int i) const { return Piece(i).start; }
    int Size(int i) const { return Piece(i).size; }
    bool IsLockDirection(int i) const { return Piece(i).isLockDirection; }
    /// The capybara whose lock i's key opens, -1 when i carries none.
    int Opens(int i) const { return Piece(i).opens; }
    /// Moves i's pivot (the Shuffle booster reverses a capybara in place).
    void SetPivot(int i, CellData start);

    Occupancy Occupy(const BoardPosition& position) const;
    /// The cells i covers at `facing`, pivot first; empty when it cannot lie there.
    std::vector<CellData> CellsAt(int i, int facing) const;

    /// i is on the board, unlocked and nothing lies anywhere ahead on its line.
    bool CanRun(const BoardPosition& position, int i) const;
    bool CanRun(const BoardPosition& position, const Occupancy& taken, int i) const;
    /// The nearest capybara and the nearest stone ahead of i on its line.
    std::optional<Blocker> CapybaraAhead(const BoardPosition& position, int i) const;
    std::optional<Blocker> StoneAhead(const BoardPosition& position, int i) const;

    /// The cells of i's line ahead at `facing`, nearest first, to the board's edge.
    std::vector<CellData> LineAhead(int i, int facing) const;
    /// The cells a tap of i would cross before what stops it, the blocker's cell last; empty when
    /// its way is free.
    std::vector<CellData> BlockedLine(const BoardPosition& position, int i) const;

    /// i can be picked up and turned at all (on the board, unlocked, not fixed).
    bool CanTurn(const BoardPosition& position, int i) const;
    /// Whether one grid step of i from `from` towards `side` (+1 ccw, -1 cw) sweeps clear.
    bool CanSweep(const Occupancy& taken, int i, int from, int side) const;
    /// The first piece, in the order the body meets them, that blocks that step; none when clear.
    std::optional<Blocker> SweepBlocker(const Occupancy& taken, int i, int from, int side) const;
    /// The cells one step of i from `from` towards `side` sweeps, in the order the body meets
    /// them, up to and including the blocker's; empty when the step is clear.
    std::vector<CellData> SweptToBlocker(const Occupancy& taken, int i, int from, int side) const;
    /// How far i can be turned each way from its facing in `position`.
    TurnReach Reach(const BoardPosition& position, int i) const;
    TurnReach Reach(const BoardPosition& position, const Occupancy& taken, int i) const;
    /// Whether i can come to rest at `facing` (its body on the board, off stones, end unlocked).
    bool CanRest(int i, int facing) const;
    /// The facings i can be let go on other than its own, nearest turn first, each with the
    /// shorter way round that reaches it (ccw when both are as short).
    std::vector<Move> Turns(const BoardPosition& position, int i) const;
    std::vector<Move> Turns(const BoardPosition& position, const Occupancy& taken, int i) const;

    /// The move letting i go on `facing` after turning it `side` (0: no turn), with `runs` set
    /// as the rules decide. None when the turn cannot be made.
    std::optional<Move> MakeMove(const BoardPosition& position, int i, int facing, int side) const;
    /// Whether `move` can be played in `position` exactly as written; `why` says what is wrong.
    /// A tap's facing of -1 (as a replay writes it) stands for the capybara's own.
    bool IsLegal(const BoardPosition& position, const Move& move, std::string* why = nullptr) const;
    /// The position after a legal move: the new facing, and on a run the capybara gone and the
    /// lock its key opens open.
    BoardPosition Apply(const BoardPosition& position, const Move& move) const;
    /// Every move that changes the position: runs (taps or turns that end on a free way) and
    /// turns that only reposition.
    std::vector<Move> Moves(const BoardPosition& position) const;
    /// Every capybara has left.
    static bool IsWon(const BoardPosition& position) { return position.Left() == 0; }

    /// Checks a position against this board: sizes, facings where the capybara can lie, no
    /// overlaps. Empty when sound.
    std::string CheckPosition(const BoardPosition& position) const;

private:
    struct SweepCell {
        int cell;
        double angle; ///< degrees from the step's first line
    };
    struct PieceRules {
        CellData start;
        int size = 2;
        bool isLockDirection = false;
        bool startsLocked = false;
        int opens = -1;
        int startFacing = 0;
        // By facing: the cells covered (empty when it cannot rest there), then the line ahead.
        std::vector<int> runs[HEX_DIRECTION_COUNT];
        std::vector<int> rays[HEX_DIRECTION_COUNT];
        // By step t (between facings t and t + 1): the cells swept, in angle order from t.
        std::vector<SweepCell> sweeps[HEX_DIRECTION_COUNT];
    };

    const PieceRules& Piece(int i) const { return pieces[static_cast<size_t>(i)]; }
    int CellIndex(CellData cell) const { return columnFirst[static_cast<size_t>(cell.idX)] + cell.idY; }
    CellData CellAt(int index) const;
    void Precompute(PieceRules& piece) const;
    bool Blocks(const Occupancy& taken, int i, int cell) const;

    BoardShape shape;
    int cellCount = 0;
    std::vector<int> columnFirst;
    std::vector<bool> lockedCells;
    std::vector<bool> stones;
    std::vector<PieceRules> pieces;
};

} // namespace capy
