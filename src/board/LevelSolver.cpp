#include "board/LevelSolver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <numbers>
#include <unordered_map>

#include "board/CapybaraCasts.h"
#include "board/HexGeometry.h"
#include "board/LevelLoader.h"

namespace capy {
namespace {

// ---------------------------------------------------------------------------------------------
// How the search sees the game's turning, made at least as strict as the game so that every
// turn it uses can really be played:
//
// While a capybara of `size` cells is dragged, every step of its orientation casts a circle of
// radius 0.35 from the start cell over size * 0.92 - 0.35 against other capybaras, and a
// 0.35 x 0.35 box over size * 0.92 against stones; a hit stops the turn. So a turn from one grid
// direction to the next sweeps
//   - for capybaras: every point within 0.35 of the 60° sector of radius size * 0.92 - 0.35;
//   - for stones: (a box lies inside a circle of radius 0.175 * sqrt 2 around its axis) every
//     point within 0.2475 of the sector of radius size * 0.92.
// Those sectors reach a full cell beyond the tip, not the (size - 1) * 0.92 + 0.3 of a plain cell
// count: a capybara with anything in the very next cell ahead cannot be turned at all.
// Other pieces are taken at their largest sensible collider: a capybara is a capsule of radius
// BODY_RADIUS around the line from its start-cell centre to its end-cell centre, a stone a disc
// of radius STONE_RADIUS. A body in the cell beside and parallel stays clear (0.797 away), so
// neighbours in a row can still turn away from each other. The sweep is tested continuously, not
// per 10° step, which is stricter still. The new end cell must not be locked and the new run
// must lie on the board; the tip must stay over the board during the sweep (the game would let
// it hang over the edge; the search never relies on that).
// A tap is the game's look-ahead: any capybara body or stone on the line ahead, at any distance,
// blocks. With the colliders above, only pieces on the line's cells can meet the 0.28 cast.
// ---------------------------------------------------------------------------------------------
constexpr double TURN_CAST_RADIUS = CapybaraCasts::TURN_CAST_RADIUS;
constexpr double BODY_RADIUS = 0.42;
// Half the diagonal of the turn's stone box, rounded up.
constexpr double STONE_BOX_REACH = 0.2475;
static_assert(STONE_BOX_REACH * STONE_BOX_REACH >= CapybaraCasts::TURN_STONE_BOX * CapybaraCasts::TURN_STONE_BOX / 2.0);
constexpr double STONE_RADIUS = 0.46;
constexpr double SWEEP_DEGREES = 60.0;
constexpr int ESCAPED = 6;
constexpr int MAX_CHARACTERS = 42;

struct Point {
    double x;
    double y;
};

Point ToPoint(BoardPoint p) { return {p.x, p.y}; }
double Length(double x, double y) { return std::hypot(x, y); }

Point AtAngle(Point origin, double degrees, double radius) {
    const double radians = degrees * std::numbers::pi / 180.0;
    return {origin.x + radius * std::cos(radians), origin.y + radius * std::sin(radians)};
}

double PointSegmentDistance(Point p, Point a, Point b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    double t = lengthSquared > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return Length(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Distance from a point to the sector of `radius` about `apex` from `fromDegrees` over 60°.
double PointSectorDistance(Point p, Point apex, double radius, double fromDegrees) {
    const double vx = p.x - apex.x;
    const double vy = p.y - apex.y;
    const double rho = Length(vx, vy);
    if (rho < 1e-12) return 0.0;
    const double alpha = std::atan2(vy, vx) * 180.0 / std::numbers::pi;
    const double offset = std::fmod(alpha - fromDegrees + 720.0, 360.0);
    if (offset <= SWEEP_DEGREES + 1e-9) return std::max(0.0, rho - radius);
    return std::min(PointSegmentDistance(p, apex, AtAngle(apex, fromDegrees, radius)),
                    PointSegmentDistance(p, apex, AtAngle(apex, fromDegrees + SWEEP_DEGREES, radius)));
}

// A 60° sector is convex, so the distance along a segment is convex: a ternary search finds it.
double SegmentSectorDistance(Point a, Point b, Point apex, double radius, double fromDegrees) {
    auto at = [&](double t) {
        return PointSectorDistance({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}, apex, radius, fromDegrees);
    };
    double lo = 0.0;
    double hi = 1.0;
    for (int i = 0; i < 60; ++i) {
        const double m1 = lo + (hi - lo) / 3.0;
        const double m2 = hi - (hi - lo) / 3.0;
        if (at(m1) < at(m2)) hi = m2;
        else lo = m1;
    }
    return std::min({at(0.0), at(1.0), at((lo + hi) / 2.0)});
}

using StateKey = std::array<uint64_t, 2>;

struct StateKeyHash {
    size_t operator()(const StateKey& key) const {
        return std::hash<uint64_t>()(key[0] * 0x9E3779B97F4A7C15ull ^ key[1]);
    }
};

using State = std::vector<uint8_t>; // per capybara: facing 0..5, or ESCAPED

StateKey Pack(const State& state) {
    StateKey key{0, 0};
    for (size_t i = 0; i < state.size(); ++i) key[i / 21] |= static_cast<uint64_t>(state[i]) << (3 * (i % 21));
    return key;
}

// The static part of a level, precomputed once per search.
class BoardModel {
public:
    explicit BoardModel(const LevelData& level)
        : shape{level.width, level.height, level.isCenterHighest},
          count(static_cast<int>(level.characterDatas.size())) {
        IndexCells();
        for (const CellData& cell : level.lockedCells) locked[CellIndex(cell)] = true;
        for (const StoneData& stone : level.stoneDatas) stones[CellIndex(stone.cell)] = true;
        for (const CharacterData& data : level.characterDatas) AddCharacter(data);
        for (int i = 0; i < count; ++i) {
            const CharacterData& data = level.characterDatas[static_cast<size_t>(i)];
            if (data.hasKey && data.characterLinked >= 0 && data.characterLinked < count) {
                openers[static_cast<size_t>(data.characterLinked)].push_back(i);
            }
        }
        for (int i = 0; i < count; ++i) PrecomputeSweeps(i);
        blockers.assign(static_cast<size_t>(count * HEX_DIRECTION_COUNT * count * HEX_DIRECTION_COUNT), -1);
    }

    int Count() const { return count; }
    const State& Initial() const { return initial; }

    bool IsLocked(const State& state, int i) const {
        if (!initiallyLocked[i]) return false;
        for (int opener : openers[static_cast<size_t>(i)]) {
            if (state[static_cast<size_t>(opener)] == ESCAPED) return false;
        }
        return true;
    }

    // owner[cell] = the capybara on it, or -1.
    std::vector<int> Owners(const State& state) const {
        std::vector<int> owner(cellCount, -1);
        for (int i = 0; i < count; ++i) {
            if (state[static_cast<size_t>(i)] == ESCAPED) continue;
            for (int cell : runs[Slot(i, state[static_cast<size_t>(i)])]) owner[static_cast<size_t>(cell)] = i;
        }
        return owner;
    }

    bool WayFree(const std::vector<int>& owner, int i, int direction) const {
        for (int cell : rays[Slot(i, direction)]) {
            if (stones[static_cast<size_t>(cell)]) return false;
            const int other = owner[static_cast<size_t>(cell)];
            if (other >= 0 && other != i) return false;
        }
        return true;
    }

    bool CanTap(const State& state, const std::vector<int>& owner, int i) const {
        return state[static_cast<size_t>(i)] != ESCAPED && !IsLocked(state, i) &&
               WayFree(owner, i, state[static_cast<size_t>(i)]);
    }

    // Which way round a drag to `to` is clear: +1 counter-clockwise, -1 clockwise, 0 neither.
    int SweepSide(const State& state, int i, int to) const {
        for (int side : {1, -1}) {
            bool reached = false;
            WalkSweep(state, i, side, [&](int facing) { return !(reached = facing == to); });
            if (reached) return side;
        }
        return 0;
    }

    // Facings the capybara can be dragged to from where it lies, nearest turn first.
    std::vector<int> ReachableDirections(const State& state, int i) const {
        std::vector<int> found;
        if (state[static_cast<size_t>(i)] == ESCAPED || lockDirection[i] || IsLocked(state, i)) return found;
        const int from = state[static_cast<size_t>(i)];
        for (int side : {1, -1})
            WalkSweep(state, i, side, [&](int facing) {
                if (std::find(found.begin(), found.end(), facing) == found.end()) found.push_back(facing);
                return true;
            });
        std::stable_sort(found.begin(), found.end(),
                         [&](int a, int b) { return TurnSize(from, a) < TurnSize(from, b); });
        return found;
    }

private:
    // Calls `visit` with each facing a sweep of capybara i passes on `side` (+1 counter-clockwise,
    // -1 clockwise), nearest first, while the way is clear and until `visit` returns false.
    template <class Visit>
    void WalkSweep(const State& state, int i, int side, Visit visit) const {
        const int from = state[static_cast<size_t>(i)];
        int current = from;
        for (int step = 0; step < HEX_DIRECTION_COUNT - 1; ++step) {
            const int next = (current + side + HEX_DIRECTION_COUNT) % HEX_DIRECTION_COUNT;
            if (next == from || !CanSweep(state, i, current, next) || !visit(next)) return;
            current = next;
        }
    }

    static int TurnSize(int from, int to) {
        const int d = (to - from + HEX_DIRECTION_COUNT) % HEX_DIRECTION_COUNT;
        return std::min(d, HEX_DIRECTION_COUNT - d);
    }

    size_t Slot(int i, int direction) const { return static_cast<size_t>(i * HEX_DIRECTION_COUNT + direction); }

    // Transition t lies between directions t and t + 1.
    static int Transition(int a, int b) { return (b == (a + 1) % HEX_DIRECTION_COUNT) ? a : b; }

    bool CanSweep(const State& state, int i, int from, int to) const {
        if (!placeable[Slot(i, to)]) return false;
        const size_t t = Slot(i, Transition(from, to));
        if (!sweepClearOfStonesAndEdge[t]) return false;
        for (int j = 0; j < count; ++j) {
            const uint8_t facing = state[static_cast<size_t>(j)];
            if (j == i || facing == ESCAPED) continue;
            if (Blocks(i, Transition(from, to), j, facing)) return false;
        }
        return true;
    }

    void IndexCells() {
        for (int32_t x = 0; x < shape.width; ++x) {
            columnFirst.push_back(cellCount);
            cellCount += ColumnCellCount(shape, x);
        }
        locked.assign(static_cast<size_t>(cellCount), false);
        stones.assign(static_cast<size_t>(cellCount), false);
    }

    int CellIndex(CellData cell) const { return columnFirst[static_cast<size_t>(cell.idX)] + cell.idY; }

    void AddCharacter(const CharacterData& data) {
        const int size = CharacterSize(data.id).value_or(2);
        const std::optional<HexRun> run = RunBetween(shape, data.startCell, data.endCell);
        sizes.push_back(size);
        starts.push_back(data.startCell);
        initial.push_back(static_cast<uint8_t>(run ? run->direction : 0));
        lockDirection.push_back(data.isLockDirection);
        initiallyLocked.push_back(data.hasLocked);
        openers.emplace_back();
        for (int d = 0; d < HEX_DIRECTION_COUNT; ++d) {
            std::vector<int> cells;
            bool fits = true;
            for (int k = 0; k < size && fits; ++k) {
                const CellData cell = LatticeStep(shape, data.startCell, d, k);
                fits = IsOnBoard(shape, cell) && !stones[static_cast<size_t>(CellIndex(cell))];
                if (fits) cells.push_back(CellIndex(cell));
            }
            fits = fits && !cells.empty() && !locked[static_cast<size_t>(cells.back())];
            std::vector<int> ray;
            const int reach = shape.width + 2 * shape.height + 2;
            for (int k = size; k <= reach; ++k) {
                const CellData cell = LatticeStep(shape, data.startCell, d, k);
                if (IsOnBoard(shape, cell)) ray.push_back(CellIndex(cell));
            }
            placeable.push_back(fits);
            runs.push_back(fits ? cells : std::vector<int>{});
            rays.push_back(ray);
        }
    }

    void PrecomputeSweeps(int i) {
        const Point apex = ToPoint(CellLocalPosition(shape, starts[static_cast<size_t>(i)]));
        const int size = sizes[static_cast<size_t>(i)];
        const double boxRadius = size * GameConfig::SPACE_CELL;
        for (int t = 0; t < HEX_DIRECTION_COUNT; ++t) {
            const double from = DirectionAngle(t);
            bool clear = true;
            for (int c = 0; c < cellCount && clear; ++c) {
                if (!stones[static_cast<size_t>(c)]) continue;
                const Point stone = ToPoint(CellLocalPosition(shape, CellAt(c)));
                clear = PointSectorDistance(stone, apex, boxRadius, from) >= STONE_BOX_REACH + STONE_RADIUS;
            }
            for (int step = 0; step <= 60 && clear; ++step) {
                const Point tip = AtAngle(apex, from + step, (size - 1) * GameConfig::SPACE_CELL);
                clear = CellAtPoint(shape, {tip.x, tip.y}).has_value();
            }
            sweepClearOfStonesAndEdge.push_back(clear);
        }
    }

    // Whether capybara j facing `facing` stands in the way of i's sweep `transition`. Worked out on
    // first use: a search meets only a few of the pairs.
    bool Blocks(int i, int transition, int j, int facing) const {
        const size_t index =
            (Slot(i, transition) * static_cast<size_t>(count) + static_cast<size_t>(j)) * HEX_DIRECTION_COUNT +
            static_cast<size_t>(facing);
        int8_t& known = blockers[index];
        if (known < 0) known = ComputeBlocks(i, transition, j, facing) ? 1 : 0;
        return known == 1;
    }

    bool ComputeBlocks(int i, int transition, int j, int facing) const {
        const Point apex = ToPoint(CellLocalPosition(shape, starts[static_cast<size_t>(i)]));
        const double radius = sizes[static_cast<size_t>(i)] * GameConfig::SPACE_CELL - TURN_CAST_RADIUS;
        const double from = DirectionAngle(transition);
        const Point a = ToPoint(CellLocalPosition(shape, starts[static_cast<size_t>(j)]));
        const Point b = ToPoint(CellLocalPosition(
            shape, LatticeStep(shape, starts[static_cast<size_t>(j)], facing, sizes[static_cast<size_t>(j)] - 1)));
        const double reach = TURN_CAST_RADIUS + BODY_RADIUS;
        if (PointSegmentDistance(apex, a, b) >= radius + reach) return false; // beyond the sweep's reach
        return SegmentSectorDistance(a, b, apex, radius, from) < reach;
    }

    CellData CellAt(int index) const {
        int32_t x = 0;
        while (x + 1 < shape.width && columnFirst[static_cast<size_t>(x + 1)] <= index) ++x;
        return CellData(x, index - columnFirst[static_cast<size_t>(x)]);
    }

    BoardShape shape;
    int count;
    int cellCount = 0;
    std::vector<int> columnFirst;
    std::vector<bool> locked;
    std::vector<bool> stones;
    std::vector<int> sizes;
    std::vector<CellData> starts;
    State initial;
    std::vector<bool> lockDirection;
    std::vector<bool> initiallyLocked;
    std::vector<std::vector<int>> openers;
    // Indexed by Slot(i, direction).
    std::vector<bool> placeable;
    std::vector<std::vector<int>> runs;
    std::vector<std::vector<int>> rays;
    // Indexed by Slot(i, transition) (and then by the other capybara j).
    std::vector<bool> sweepClearOfStonesAndEdge;
    // Indexed by (Slot(i, transition), j, facing of j): -1 not yet known, 0 clear, 1 in the way.
    mutable std::vector<int8_t> blockers;
};

bool AllEscaped(const State& state) {
    return std::all_of(state.begin(), state.end(), [](uint8_t facing) { return facing == ESCAPED; });
}

// Sends off everything that can leave: taps first, then turns that end on a free way. Leaving
// only frees space and opens locks, so doing it at once never lengthens a solution: each capybara
// needs one leaving gesture anyway.
void LeaveAll(const BoardModel& model, State& state, std::vector<SolverMove>* moves) {
    bool progress = true;
    while (progress) {
        progress = false;
        for (int i = 0; i < model.Count(); ++i) {
            if (model.CanTap(state, model.Owners(state), i)) {
                state[static_cast<size_t>(i)] = ESCAPED;
                if (moves) moves->push_back({SolverMove::eKind::Tap, i, 0, false});
                progress = true;
            }
        }
        if (progress) continue;
        for (int i = 0; i < model.Count() && !progress; ++i) {
            const std::vector<int> owner = model.Owners(state);
            for (int direction : model.ReachableDirections(state, i)) {
                if (!model.WayFree(owner, i, direction)) continue;
                if (moves)
                    moves->push_back(
                        {SolverMove::eKind::Turn, i, direction, true, model.SweepSide(state, i, direction)});
                state[static_cast<size_t>(i)] = ESCAPED;
                progress = true;
                break;
            }
        }
    }
}

struct Visit {
    StateKey parent;
    int character; // -1 for the first state
    int direction;
};

std::string StuckText(const State& state) {
    std::string text;
    int left = 0;
    for (size_t i = 0; i < state.size(); ++i) {
        if (state[i] == ESCAPED) continue;
        text += (left++ == 0 ? "" : ", ") + std::to_string(i);
    }
    return text;
}

std::vector<SolverMove> Replay(const BoardModel& model, const std::vector<std::pair<int, int>>& turns) {
    std::vector<SolverMove> moves;
    State state = model.Initial();
    LeaveAll(model, state, &moves);
    for (const auto& [character, direction] : turns) {
        moves.push_back(
            {SolverMove::eKind::Turn, character, direction, false, model.SweepSide(state, character, direction)});
        state[static_cast<size_t>(character)] = static_cast<uint8_t>(direction);
        LeaveAll(model, state, &moves);
    }
    return moves;
}

} // namespace

SolverResult SolveLevel(const LevelData& level, const SolverOptions& options) {
    SolverResult result;
    if (level.characterDatas.size() > static_cast<size_t>(MAX_CHARACTERS)) {
        result.problem = "too many capybaras for the search (" + std::to_string(level.characterDatas.size()) +
                         ", at most " + std::to_string(MAX_CHARACTERS) + ")";
        return result;
    }
    // The model indexes cells by address, so a broken record must not reach it.
    const std::vector<std::string> broken = ValidateLevelData(level, "level");
    if (!broken.empty()) {
        result.problem = "the record is broken: " + broken.front();
        return result;
    }
    const BoardModel model(level);
    {
        const std::vector<int> owner = model.Owners(model.Initial());
        for (int i = 0; i < model.Count(); ++i) {
            const bool tap = model.CanTap(model.Initial(), owner, i);
            bool turn = false;
            for (int direction : model.ReachableDirections(model.Initial(), i))
                turn = turn || model.WayFree(owner, i, direction);
            result.freeAtStart += tap ? 1 : 0;
            result.leavableAtStart += (tap || turn) ? 1 : 0;
        }
    }
    State start = model.Initial();
    LeaveAll(model, start, nullptr);
    std::unordered_map<StateKey, Visit, StateKeyHash> visited;
    std::deque<State> queue;
    const StateKey startKey = Pack(start);
    visited.emplace(startKey, Visit{startKey, -1, 0});
    queue.push_back(start);
    std::optional<StateKey> goal;
    if (AllEscaped(start)) goal = startKey;
    State best = start;
    int bestLeft = model.Count() + 1;
    while (!goal && !queue.empty()) {
        if (visited.size() >= options.maxStates) {
            result.gaveUp = true;
            break;
        }
        const State state = std::move(queue.front());
        queue.pop_front();
        const int left =
            static_cast<int>(std::count_if(state.begin(), state.end(), [](uint8_t f) { return f != ESCAPED; }));
        if (left < bestLeft) {
            bestLeft = left;
            best = state;
        }
        const StateKey key = Pack(state);
        for (int i = 0; i < model.Count() && !goal; ++i) {
            for (int direction : model.ReachableDirections(state, i)) {
                State next = state;
                next[static_cast<size_t>(i)] = static_cast<uint8_t>(direction);
                LeaveAll(model, next, nullptr);
                const StateKey nextKey = Pack(next);
                if (!visited.emplace(nextKey, Visit{key, i, direction}).second) continue;
                if (AllEscaped(next)) {
                    goal = nextKey;
                    break;
                }
                queue.push_back(std::move(next));
            }
        }
    }
    result.statesVisited = visited.size();
    if (!goal) {
        if (result.gaveUp) {
            result.problem = "the search gave up after " + std::to_string(visited.size()) + " board states";
        } else {
            result.problem = "no sequence of taps and turns clears the board (" + std::to_string(visited.size()) +
                             " board states searched); at best capybaras " + StuckText(best) + " stay";
        }
        return result;
    }
    std::vector<std::pair<int, int>> turns;
    for (StateKey at = *goal;;) {
        const Visit& visit = visited.at(at);
        if (visit.character < 0) break;
        turns.emplace_back(visit.character, visit.direction);
        at = visit.parent;
    }
    std::reverse(turns.begin(), turns.end());
    result.solved = true;
    result.turns = static_cast<int>(turns.size());
    result.moves = Replay(model, turns);
    return result;
}

std::string DescribeMove(const SolverMove& move) {
    if (move.kind == SolverMove::eKind::Tap) return "tap " + std::to_string(move.character);
    std::string text =
        "turn " + std::to_string(move.character) + " to " + std::to_string(DirectionAngle(move.direction)) + "°";
    if (move.side < 0) text += " clockwise";
    if (move.runs) text += " (runs)";
    return text;
}

std::string DescribeSolution(const std::vector<SolverMove>& moves) {
    std::string text;
    for (const SolverMove& move : moves) {
        if (!text.empty()) text += ", ";
        text += DescribeMove(move);
    }
    return text;
}

bool LevelCheckReport::Ok() const {
    return tableErrors.empty() &&
           std::all_of(levels.begin(), levels.end(), [](const LevelCheckEntry& e) { return e.Ok(); });
}

LevelCheckEntry CheckLevelText(std::string_view jsonText, const std::string& fileName, const SolverOptions& options) {
    LevelCheckEntry entry;
    entry.fileName = fileName;
    const LevelAssetResult parsed = ParseLevelAsset(jsonText, fileName);
    if (!parsed.Ok()) {
        entry.errors = parsed.errors;
        return entry;
    }
    entry.solution = SolveLevel(parsed.asset->levelData, options);
    if (!entry.solution->solved) entry.errors.push_back(fileName + ": not solvable: " + entry.solution->problem);
    return entry;
}

LevelCheckReport CheckResourceFolder(const std::string& resourcesDir, const SolverOptions& options) {
    LevelCheckReport report;
    for (int level = 1; level <= LEVEL_HAND_MADE_COUNT; ++level) {
        const std::string fileName = "Levels/" + std::to_string(level) + ".json";
        if (IsFolder(resourcesDir + "/" + fileName)) {
            LevelCheckEntry folder;
            folder.fileName = fileName;
            folder.errors.push_back(fileName + ": is a folder, not a level file");
            report.levels.push_back(std::move(folder));
            continue;
        }
        const std::optional<std::string> text = ReadTextFile(resourcesDir + "/" + fileName);
        if (!text) {
            LevelCheckEntry missing;
            missing.fileName = fileName;
            missing.errors.push_back(fileName + ": missing (every hand-made level 1 to " +
                                     std::to_string(LEVEL_HAND_MADE_COUNT) + " must exist)");
            report.levels.push_back(std::move(missing));
            continue;
        }
        report.levels.push_back(CheckLevelText(*text, fileName, options));
    }
    const std::optional<std::string> table = ReadTextFile(resourcesDir + "/" + LEVEL_INFO_TABLE_FILE);
    if (IsFolder(resourcesDir + "/" + LEVEL_INFO_TABLE_FILE)) {
        report.tableErrors.push_back(std::string(LEVEL_INFO_TABLE_FILE) + ": is a folder, not a file");
    } else if (!table) {
        report.tableErrors.push_back(std::string(LEVEL_INFO_TABLE_FILE) + ": missing");
    } else {
        report.tableErrors = ParseLevelInfoTable(*table, LEVEL_INFO_TABLE_FILE).errors;
    }
    return report;
}

} // namespace capy
