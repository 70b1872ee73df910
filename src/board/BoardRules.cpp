/*
 * Works out which capybaras on a hex board can run off or turn, and what stops the others. The
 * constructor numbers the cells and has Precompute list, for each piece and facing, the cells it
 * lies on, the line ahead and the cells one turning step crosses. Queries mark a BoardPosition,
 * which holds facings and locks, into an Occupancy with one owner a cell, then walk those lists.
 * Apply returns a new position and leaves the given one alone. SetPivot alters the lists
 * themselves, so an Occupancy made before it no longer fits.
 */
#include "board/BoardRules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "board/LevelValidation.h"

namespace capy {

namespace {

// C++ keeps the sign in a remainder, hence the addition and second remainder: with six directions
// -1 becomes 5 and 7 becomes 1.
int Wrap(int facing) { return ((facing % HEX_DIRECTION_COUNT) + HEX_DIRECTION_COUNT) % HEX_DIRECTION_COUNT; }

// The sweep's first line for a step from `from` towards `side`.
int StepOf(int from, int side) { return side > 0 ? Wrap(from) : Wrap(from - 1); }

std::string CellText(CellData cell) { return "(" + std::to_string(cell.idX) + ", " + std::to_string(cell.idY) + ")"; }

} // namespace

int BoardPosition::Left() const {
    return static_cast<int>(std::count_if(facings.begin(), facings.end(), [](uint8_t f) { return f != ESCAPED_FACING; }));
}

// Cells are numbered column by column, and columnFirst holds each column's first number: columns
// of 3, 4 and 3 cells give 0, 3, 7 and a cellCount of 10. Stones and locked cells must be filled
// in before the pieces, because Precompute reads them.
BoardRules::BoardRules(const LevelData& level) : shape{level.width, level.height, level.isCenterHighest} {
    for (int32_t x = 0; x < shape.width; ++x) {
        columnFirst.push_back(cellCount);
        cellCount += ColumnCellCount(shape, x);
    }
    lockedCells.assign(static_cast<size_t>(cellCount), false);
    stones.assign(static_cast<size_t>(cellCount), false);
    for (const CellData& cell : level.lockedCells)
        if (IsOnBoard(shape, cell)) lockedCells[static_cast<size_t>(CellIndex(cell))] = true;
    for (const StoneData& stone : level.stoneDatas)
        if (IsOnBoard(shape, stone.cell)) stones[static_cast<size_t>(CellIndex(stone.cell))] = true;

    const int count = static_cast<int>(level.characterDatas.size());
    for (const CharacterData& data : level.characterDatas) {
        PieceRules piece;
        piece.start = data.startCell;
        piece.size = CharacterSize(data.id).value_or(2);
        piece.isLockDirection = data.isLockDirection;
        piece.startsLocked = data.hasLocked;
        if (data.hasKey && data.characterLinked >= 0 && data.characterLinked < count) piece.opens = data.characterLinked;
        const std::optional<HexRun> run = RunBetween(shape, data.startCell, data.endCell);
        piece.startFacing = run ? run->direction : 0;
        Precompute(piece);
        pieces.push_back(std::move(piece));
    }
}

void BoardRules::Precompute(PieceRules& piece) const {
    const int n = piece.size;
    for (int d = 0; d < HEX_DIRECTION_COUNT; ++d) {
        std::vector<int>& run = piece.runs[d];
        run.clear();
        bool fits = true;
        for (int k = 0; k < n && fits; ++k) {
            const CellData cell = LatticeStep(shape, piece.start, d, k);
            fits = IsOnBoard(shape, cell) && !stones[static_cast<size_t>(CellIndex(cell))];
            if (fits) run.push_back(CellIndex(cell));
        }
        // An empty run is how the rest of the class knows a piece cannot lie this way. A locked
        // cell counts only under the far end; the cells before it may be locked.
        if (!fits || lockedCells[static_cast<size_t>(run.back())]) run.clear();

        std::vector<int>& ray = piece.rays[d];
        ray.clear();
        // A line that has left the board never comes back, but a generous reach costs nothing.
        const int reach = shape.width + 2 * shape.height + 2;
        // Starts at `n`, the first cell past the piece, and goes outwards, so walkers meet the
        // nearest cell first. Stones stay in the list and are left for the queries to find.
        for (int k = n; k <= reach; ++k) {
            const CellData cell = LatticeStep(shape, piece.start, d, k);
            if (IsOnBoard(shape, cell)) ray.push_back(CellIndex(cell));
        }

        // Lattice points a * e(d) + b * e(d + 1) lie a^2 + ab + b^2 pitches squared from the pivot.
        std::vector<SweepCell>& sweep = piece.sweeps[d];
        sweep.clear();
        // The reach is half a pitch short of the size: for n = 3 the limit is 6.25, so a = b = 1
        // (3) is crossed while a = 2, b = 1 (7) is not. Both border lines belong to the sweep, so
        // it covers the cells the piece arrives on.
        const double limit = (n - 0.5) * (n - 0.5);
        for (int a = 0; a < n; ++a) {
            for (int b = 0; b < n; ++b) {
                if (a + b == 0 || a * a + a * b + b * b > limit) continue;
                const CellData cell = LatticeStep(shape, LatticeStep(shape, piece.start, d, a), Wrap(d + 1), b);
                if (!IsOnBoard(shape, cell)) continue;
                // Degrees from line `d` towards the next: a = 1, b = 0 gives 0, a = b = 1 gives 30
                // and a = 0, b = 1 gives 60.
                const double angle =
                    std::atan2(b * std::sqrt(3.0) / 2.0, a + b / 2.0) * 180.0 / std::numbers::pi;
                sweep.push_back({CellIndex(cell), angle});
            }
        }
        // Sorted in the order a counter-clockwise turn meets them. The tolerance treats rounding
        // noise as equal, and the stable sort then keeps nearer cells first on one line.
        std::stable_sort(sweep.begin(), sweep.end(),
                         [](const SweepCell& x, const SweepCell& y) { return x.angle < y.angle - 1e-9; });
    }
}

// Undoes the numbering by finding the last column that starts at or before the index: with column
// starts 0, 3 and 7, index 5 is column 1, row 2.
CellData BoardRules::CellAt(int index) const {
    int32_t x = 0;
    while (x + 1 < shape.width && columnFirst[static_cast<size_t>(x + 1)] <= index) ++x;
    return CellData(x, index - columnFirst[static_cast<size_t>(x)]);
}

void BoardRules::SetPivot(int i, CellData start) {
    PieceRules& piece = pieces[static_cast<size_t>(i)];
    if (piece.start == start) return;
    piece.start = start;
    Precompute(piece);
}

BoardPosition BoardRules::Initial() const {
    BoardPosition position;
    for (const PieceRules& piece : pieces) {
        position.facings.push_back(static_cast<uint8_t>(piece.startFacing));
        position.locked.push_back(piece.startsLocked);
    }
    return position;
}

// Stones go down first, then each capybara still on the board, locked ones too. Where two overlap
// the later one overwrites the earlier. The whole board is marked anew on each call, so callers
// with several questions about one position should pass a ready Occupancy.
BoardRules::Occupancy BoardRules::Occupy(const BoardPosition& position) const {
    Occupancy taken;
    taken.owner.assign(static_cast<size_t>(cellCount), EMPTY);
    for (int c = 0; c < cellCount; ++c)
        if (stones[static_cast<size_t>(c)]) taken.owner[static_cast<size_t>(c)] = STONE;
    for (int i = 0; i < Count(); ++i) {
        if (position.IsEscaped(i)) continue;
        for (int cell : Piece(i).runs[position.Facing(i)]) taken.owner[static_cast<size_t>(cell)] = static_cast<int16_t>(i);
    }
    return taken;
}

std::vector<CellData> BoardRules::CellsAt(int i, int facing) const {
    std::vector<CellData> cells;
    if (facing < 0 || facing >= HEX_DIRECTION_COUNT) return cells;
    for (int cell : Piece(i).runs[facing]) cells.push_back(CellAt(cell));
    return cells;
}

// A piece never blocks itself, which matters because the sweep includes the line it lies on.
bool BoardRules::Blocks(const Occupancy& taken, int i, int cell) const {
    const int16_t owner = taken.owner[static_cast<size_t>(cell)];
    return owner != EMPTY && owner != i;
}

bool BoardRules::CanRun(const BoardPosition& position, int i) const { return CanRun(position, Occupy(position), i); }

bool BoardRules::CanRun(const BoardPosition& position, const Occupancy& taken, int i) const {
    if (position.IsEscaped(i) || position.IsLocked(i)) return false;
    for (int cell : Piece(i).rays[position.Facing(i)])
        if (Blocks(taken, i, cell)) return false;
    return true;
}

// Looks past stones: the nearest capybara on the line is reported even when a stone lies before
// it. StoneAhead looks past capybaras in the same way.
std::optional<Blocker> BoardRules::CapybaraAhead(const BoardPosition& position, int i) const {
    if (position.IsEscaped(i)) return std::nullopt;
    const Occupancy taken = Occupy(position);
    for (int cell : Piece(i).rays[position.Facing(i)]) {
        const int16_t owner = taken.owner[static_cast<size_t>(cell)];
        if (owner >= 0 && owner != i) return Blocker{Blocker::eKind::Capybara, owner, CellAt(cell)};
    }
    return std::nullopt;
}

std::optional<Blocker> BoardRules::StoneAhead(const BoardPosition& position, int i) const {
    if (position.IsEscaped(i)) return std::nullopt;
    for (int cell : Piece(i).rays[position.Facing(i)])
        if (stones[static_cast<size_t>(cell)]) return Blocker{Blocker::eKind::Stone, -1, CellAt(cell)};
    return std::nullopt;
}

std::vector<CellData> BoardRules::LineAhead(int i, int facing) const {
    std::vector<CellData> line;
    for (int cell : Piece(i).rays[Wrap(facing)]) line.push_back(CellAt(cell));
    return line;
}

// Gives the cells from the piece up to and including the first blocker. An open line gives an
// empty list, not the whole line.
std::vector<CellData> BoardRules::BlockedLine(const BoardPosition& position, int i) const {
    if (position.IsEscaped(i)) return {};
    const Occupancy taken = Occupy(position);
    std::vector<CellData> line;
    for (int cell : Piece(i).rays[position.Facing(i)]) {
        line.push_back(CellAt(cell));
        if (Blocks(taken, i, cell)) return line;
    }
    return {};
}

bool BoardRules::CanTurn(const BoardPosition& position, int i) const {
    return !position.IsEscaped(i) && !position.IsLocked(i) && !Piece(i).isLockDirection;
}

// Sweep `d` lies between facings `d` and `d + 1`, so from facing 0 a counter-clockwise step reads
// sweep 0 and a clockwise one sweep 5.
bool BoardRules::CanSweep(const Occupancy& taken, int i, int from, int side) const {
    for (const SweepCell& swept : Piece(i).sweeps[StepOf(from, side)])
        if (Blocks(taken, i, swept.cell)) return false;
    return true;
}

std::optional<Blocker> BoardRules::SweepBlocker(const Occupancy& taken, int i, int from, int side) const {
    const std::vector<SweepCell>& sweep = Piece(i).sweeps[StepOf(from, side)];
    // A clockwise step starts from the sweep's far line.
    auto found = [&](const SweepCell& swept) -> std::optional<Blocker> {
        if (!Blocks(taken, i, swept.cell)) return std::nullopt;
        const int16_t owner = taken.owner[static_cast<size_t>(swept.cell)];
        if (owner == STONE) return Blocker{Blocker::eKind::Stone, -1, CellAt(swept.cell)};
        return Blocker{Blocker::eKind::Capybara, owner, CellAt(swept.cell)};
    };
    if (side > 0) {
        for (const SweepCell& swept : sweep)
            if (auto b = found(swept)) return b;
    } else {
        for (auto it = sweep.rbegin(); it != sweep.rend(); ++it)
            if (auto b = found(*it)) return b;
    }
    return std::nullopt;
}

// Lists the cells crossed, blocker included, in the order met. A step that nothing blocks returns
// an empty list, though cells were crossed.
std::vector<CellData> BoardRules::SweptToBlocker(const Occupancy& taken, int i, int from, int side) const {
    const std::vector<SweepCell>& sweep = Piece(i).sweeps[StepOf(from, side)];
    std::vector<CellData> cells;
    auto walk = [&](const SweepCell& swept) {
        cells.push_back(CellAt(swept.cell));
        return Blocks(taken, i, swept.cell);
    };
    if (side > 0) {
        for (const SweepCell& swept : sweep)
            if (walk(swept)) return cells;
    } else {
        for (auto it = sweep.rbegin(); it != sweep.rend(); ++it)
            if (walk(*it)) return cells;
    }
    return {};
}

TurnReach BoardRules::Reach(const BoardPosition& position, int i) const {
    return Reach(position, Occupy(position), i);
}

// Counts the clear steps each way, at most five. A facing the piece cannot lie at does not by
// itself end the count, so it may swing across one, such as past the edge, and Turns drops it as a
// resting place.
TurnReach BoardRules::Reach(const BoardPosition& position, const Occupancy& taken, int i) const {
    TurnReach reach;
    if (!CanTurn(position, i)) return reach;
    const int from = position.Facing(i);
    while (reach.ccw < HEX_DIRECTION_COUNT - 1 && CanSweep(taken, i, from + reach.ccw, 1)) ++reach.ccw;
    while (reach.cw < HEX_DIRECTION_COUNT - 1 && CanSweep(taken, i, from - reach.cw, -1)) ++reach.cw;
    // Five steps counter-clockwise end one short of the start, and the step left over is the first
    // clockwise one, so a `cw` above zero closes the circle.
    reach.full = reach.ccw == HEX_DIRECTION_COUNT - 1 && reach.cw > 0;
    return reach;
}

bool BoardRules::CanRest(int i, int facing) const { return !Piece(i).runs[Wrap(facing)].empty(); }

std::vector<Move> BoardRules::Turns(const BoardPosition& position, int i) const {
    return Turns(position, Occupy(position), i);
}

std::vector<Move> BoardRules::Turns(const BoardPosition& position, const Occupancy& taken, int i) const {
    std::vector<Move> turns;
    const TurnReach reach = Reach(position, taken, i);
    const int from = position.IsEscaped(i) ? 0 : position.Facing(i);
    auto runsAt = [&](int facing) {
        for (int cell : Piece(i).rays[facing])
            if (Blocks(taken, i, cell)) return false;
        return true;
    };
    auto add = [&](int facing, int side) {
        if (facing == from || !CanRest(i, facing)) return;
        for (const Move& m : turns)
            if (m.facing == facing) return;
        turns.push_back({i, facing, side, runsAt(facing)});
    };
    // Nearest first, so a facing both ways reach keeps the shorter way round.
    for (int k = 1; k < HEX_DIRECTION_COUNT; ++k) {
        if (k <= reach.ccw) add(Wrap(from + k), 1);
        // From facing 0 with both ways open, facing 5 enters here at k = 1, so the later five-step
        // way is dropped; at k = 3 counter-clockwise wins the tie.
        if (k <= reach.cw) add(Wrap(from - k), -1);
    }
    return turns;
}

std::optional<Move> BoardRules::MakeMove(const BoardPosition& position, int i, int facing, int side) const {
    if (i < 0 || i >= Count() || position.IsEscaped(i) || position.IsLocked(i)) return std::nullopt;
    const Occupancy taken = Occupy(position);
    // Side 0 is a straight run. A negative facing means as it lies, and a blocked line still gives
    // a move, with `runs` false.
    if (side == 0) {
        if (facing >= 0 && facing != position.Facing(i)) return std::nullopt;
        return Move{i, position.Facing(i), 0, CanRun(position, taken, i)};
    }
    const TurnReach reach = Reach(position, taken, i);
    const int from = position.Facing(i);
    // Steps in the asked direction: from 1 to 5 is 4 counter-clockwise and 2 clockwise.
    const int steps = side > 0 ? Wrap(facing - from) : Wrap(from - facing);
    const int limit = side > 0 ? reach.ccw : reach.cw;
    if (steps == 0 || steps > limit || !CanRest(i, facing)) return std::nullopt;
    // Turns keeps one way round per facing, perhaps the other one, so only `runs` is taken from it
    // and the asked side is kept.
    for (const Move& turn : Turns(position, taken, i))
        if (turn.facing == Wrap(facing)) return Move{i, Wrap(facing), side > 0 ? 1 : -1, turn.runs};
    return std::nullopt;
}

bool BoardRules::IsLegal(const BoardPosition& position, const Move& move, std::string* why) const {
    auto fail = [&](const std::string& text) {
        if (why) *why = text;
        return false;
    };
    const std::string who = "capybara " + std::to_string(move.character);
    if (move.character < 0 || move.character >= Count()) return fail("there is no " + who);
    if (position.IsEscaped(move.character)) return fail(who + " has already left");
    if (position.IsLocked(move.character)) return fail(who + " is locked");
    if (move.IsTurn() && Piece(move.character).isLockDirection) return fail(who + " cannot be turned");
    const std::optional<Move> made = MakeMove(position, move.character, move.facing, move.side);
    if (!made) {
        return fail(who + " cannot be turned " + (move.side > 0 ? "counter-clockwise" : "clockwise") + " to " +
                    std::to_string(DirectionAngle(Wrap(move.facing))) + "°");
    }
    if (made->runs != move.runs) return fail(who + (made->runs ? " runs off there" : " does not run off there"));
    return true;
}

// Does not test the move, so IsLegal belongs before it; the facing is stored as given and has to
// be within range already. A piece that leaves also unlocks the one its key opens.
BoardPosition BoardRules::Apply(const BoardPosition& position, const Move& move) const {
    BoardPosition next = position;
    const size_t i = static_cast<size_t>(move.character);
    if (move.runs) {
        next.facings[i] = ESCAPED_FACING;
        if (const int opened = Piece(move.character).opens; opened >= 0) next.locked[static_cast<size_t>(opened)] = false;
    } else if (move.facing >= 0) {
        next.facings[i] = static_cast<uint8_t>(move.facing);
    }
    return next;
}

// A straight move is listed only when it runs off, while turns are listed even when they do not.
std::vector<Move> BoardRules::Moves(const BoardPosition& position) const {
    std::vector<Move> moves;
    const Occupancy taken = Occupy(position);
    for (int i = 0; i < Count(); ++i) {
        if (position.IsEscaped(i) || position.IsLocked(i)) continue;
        if (CanRun(position, taken, i)) moves.push_back({i, position.Facing(i), 0, true});
        for (const Move& turn : Turns(position, taken, i)) moves.push_back(turn);
    }
    return moves;
}

std::string BoardRules::CheckPosition(const BoardPosition& position) const {
    if (position.facings.size() != pieces.size() || position.locked.size() != pieces.size())
        return "the position names " + std::to_string(position.facings.size()) + " capybaras, the board has " +
               std::to_string(pieces.size());
    std::vector<int> owner(static_cast<size_t>(cellCount), -1);
    for (int i = 0; i < Count(); ++i) {
        if (position.IsEscaped(i)) continue;
        const int facing = position.Facing(i);
        // Needed before CanRest, which wraps: a facing of 6 would pass there as 0.
        if (facing >= HEX_DIRECTION_COUNT) return "capybara " + std::to_string(i) + ": no such facing";
        if (!CanRest(i, facing))
            return "capybara " + std::to_string(i) + " cannot lie at " + std::to_string(DirectionAngle(facing)) + "°";
        for (int cell : Piece(i).runs[facing]) {
            // Keeps its own owners rather than calling Occupy, which would overwrite the first
            // claim and hide the overlap.
            int& on = owner[static_cast<size_t>(cell)];
            if (on >= 0)
                return "capybaras " + std::to_string(on) + " and " + std::to_string(i) + " overlap on cell " +
                       CellText(CellAt(cell));
            on = i;
        }
    }
    return {};
}

} // namespace capy
