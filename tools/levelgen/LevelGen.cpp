// Level candidate generator: fills a board with random capybaras (and keys, locked cells, stones,
// fixed facings), keeps the solvable boards whose solution needs the wanted amount of planning and
// prints the best ones. The output is raw material for hand-tuning, not shipped content.
//
// Build by hand (not part of the game's build):
//   g++ -std=c++20 -O2 -Isrc tools/levelgen/LevelGen.cpp src/board/HexGeometry.cpp src/board/LevelLoader.cpp \
//       src/board/LevelValidation.cpp src/board/LevelSolver.cpp -o /tmp/levelgen
// Show a level: /tmp/levelgen show resources/Levels/7.json
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "board/HexGeometry.h"
#include "board/LevelLoader.h"
#include "board/LevelSolver.h"

using namespace capy;

namespace {

struct Options {
    int width = 7;
    int height = 9;
    bool isCenterHighest = true;
    int count = 8;
    std::vector<int> sizeWeights = {3, 4, 2, 1}; // Character2..Character5
    int keys = 0;
    int lockedCells = 0;
    int stones = 0;
    int lockDirections = 0;
    int tries = 2000;
    unsigned seed = 1;
    int minTurns = 0;
    int maxTurns = 99;
    int minTurnRuns = 0;
    int maxTurnRuns = 99;
    int maxFree = 99;
    int minRounds = 0;
    int keep = 3;
    bool reverse = true; // build by reverse play (dense, solvable by taps) then turn a few
    int rotations = 2;
    std::string out;
    bool needMatter = true; // every element present must change the solution
    int minStuck = 0;       // capybaras left when the player only taps
    int climb = 0;          // hill-climbing steps on each wanted candidate
    int maxLeavable = 99;   // capybaras that can leave at once at the start
    int minFree = 0;
};

struct Metrics {
    int moves = 0;
    int turns = 0;
    int turnRuns = 0;
    int freeAtStart = 0;
    int rounds = 0;
    int leavable = 0;
    size_t states = 0;
};

const char* ARROWS[6] = {"↗", "↑", "↖", "↙", "↓", "↘"};

std::string Label(int index) {
    const char* letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    return std::string(1, letters[index % 52]);
}

void Show(const LevelData& level) {
    const BoardShape shape{level.width, level.height, level.isCenterHighest};
    std::map<std::pair<int, int>, std::string> marks;
    for (const CellData& c : level.lockedCells) marks[{c.idX, c.idY}] = "[]";
    for (const StoneData& s : level.stoneDatas) marks[{s.cell.idX, s.cell.idY}] = "##";
    for (size_t i = 0; i < level.characterDatas.size(); ++i) {
        const CharacterData& c = level.characterDatas[i];
        const auto run = RunBetween(shape, c.startCell, c.endCell);
        if (!run) continue;
        const std::string l = Label(static_cast<int>(i));
        for (int k = 0; k <= run->steps; ++k) {
            const CellData cell = LatticeStep(shape, c.startCell, run->direction, k);
            std::string tag = k == 0 ? (c.isLockDirection ? "@" : "o") : k == run->steps ? ARROWS[run->direction] : "=";
            if (k == 0 && c.hasLocked) tag = "L";
            if (k == run->steps && c.hasKey) tag = "k";
            marks[{cell.idX, cell.idY}] = l + tag;
        }
    }
    // Half rows from the top; a cell of column x covers its half row.
    int top = -100, bottom = 100;
    for (int x = 0; x < level.width; ++x) {
        for (int y = 0; y < ColumnCellCount(shape, x); ++y) {
            const double py = CellLocalPosition(shape, {x, y}).y;
            const int r = static_cast<int>(std::lround(py / HEX_HALF_PITCH));
            top = std::max(top, r);
            bottom = std::min(bottom, r);
        }
    }
    for (int r = top; r >= bottom; --r) {
        std::string line;
        for (int x = 0; x < level.width; ++x) {
            std::string cellText = "  ";
            for (int y = 0; y < ColumnCellCount(shape, x); ++y) {
                const double py = CellLocalPosition(shape, {x, y}).y;
                if (std::lround(py / HEX_HALF_PITCH) == r) {
                    const auto it = marks.find({x, y});
                    cellText = it == marks.end() ? ". " : it->second;
                }
            }
            line += cellText + " ";
        }
        std::printf("  %s\n", line.c_str());
    }
    for (size_t i = 0; i < level.characterDatas.size(); ++i) {
        const CharacterData& c = level.characterDatas[i];
        if (c.hasKey || c.hasLocked) {
            std::printf("  %s(%zu): %s%s idLinked %d characterLinked %d\n", Label(static_cast<int>(i)).c_str(), i,
                        c.hasKey ? "key " : "", c.hasLocked ? "locked " : "", c.idLinked, c.characterLinked);
        }
    }
}

Metrics Measure(const SolverResult& result) {
    Metrics m;
    m.moves = static_cast<int>(result.moves.size());
    m.turns = result.turns;
    m.freeAtStart = result.freeAtStart;
    m.states = result.statesVisited;
    m.leavable = result.leavableAtStart;
    for (const Move& move : result.moves)
        m.turnRuns += (move.IsTurn() && move.runs) ? 1 : 0;
    // Rounds: a move that is not possible before the previous one counts one more round; the
    // solver's order sends off everything ready at once, so a change from turns back to taps or a
    // repositioning turn starts a new round.
    int rounds = 0;
    bool lastWasTap = false;
    for (size_t i = 0; i < result.moves.size(); ++i) {
        const Move& move = result.moves[i];
        const bool tap = !move.IsTurn();
        const bool newRound = i == 0 || !tap || !lastWasTap || move.character <= result.moves[i - 1].character;
        rounds += newRound ? 1 : 0;
        lastWasTap = tap;
    }
    m.rounds = rounds;
    return m;
}

int PickSize(std::mt19937& random, const Options& options) {
    std::discrete_distribution<int> pick(options.sizeWeights.begin(), options.sizeWeights.end());
    return pick(random) + 2;
}

std::optional<LevelData> Fill(std::mt19937& random, const Options& options) {
    const BoardShape shape{options.width, options.height, options.isCenterHighest};
    std::vector<CellData> cells;
    for (int x = 0; x < shape.width; ++x)
        for (int y = 0; y < ColumnCellCount(shape, x); ++y) cells.emplace_back(x, y);
    std::map<std::pair<int, int>, char> used; // 'L' locked, 'S' stone, 'C' capybara
    LevelData level(options.width, options.height, options.isCenterHighest, {}, {}, {});
    std::shuffle(cells.begin(), cells.end(), random);
    size_t next = 0;
    for (int i = 0; i < options.lockedCells && !options.reverse && next < cells.size(); ++i, ++next) {
        level.lockedCells.push_back(cells[next]);
        used[{cells[next].idX, cells[next].idY}] = 'L';
    }
    for (int i = 0; i < options.stones && !options.reverse && next < cells.size(); ++i, ++next) {
        level.stoneDatas.emplace_back(cells[next]);
        used[{cells[next].idX, cells[next].idY}] = 'S';
    }
    std::uniform_int_distribution<size_t> anyCell(0, cells.size() - 1);
    auto blocked = [&](CellData cell) {
        const auto it = used.find({cell.idX, cell.idY});
        return it != used.end() && it->second != 'L';
    };
    for (int attempt = 0; attempt < 4000 && static_cast<int>(level.characterDatas.size()) < options.count; ++attempt) {
        const CellData start = cells[anyCell(random)];
        const int size = PickSize(random, options);
        // Favour facings with a long way ahead, so that capybaras block each other.
        std::vector<double> weights;
        for (int d = 0; d < 6; ++d) {
            int ahead = 0;
            for (int k = size; k < 30; ++k) ahead += IsOnBoard(shape, LatticeStep(shape, start, d, k)) ? 1 : 0;
            weights.push_back(1.0 + ahead * ahead);
        }
        const int d = std::discrete_distribution<int>(weights.begin(), weights.end())(random);
        bool fits = true;
        std::vector<CellData> run;
        for (int k = 0; k < size && fits; ++k) {
            const CellData cell = LatticeStep(shape, start, d, k);
            fits = IsOnBoard(shape, cell) && !used.contains({cell.idX, cell.idY});
            run.push_back(cell);
        }
        if (!fits) continue;
        if (options.reverse) {
            // Reverse play: the newcomer must be able to leave past everything already placed.
            bool free = !used.contains({run.back().idX, run.back().idY});
            for (int k = size; k < 30 && free; ++k) free = !blocked(LatticeStep(shape, start, d, k));
            if (!free) continue;
        }
        for (const CellData& cell : run) used[{cell.idX, cell.idY}] = 'C';
        level.characterDatas.emplace_back("Character" + std::to_string(size), start, run.back(), false, false, false, 0,
                                          0);
    }
    if (static_cast<int>(level.characterDatas.size()) < options.count) return std::nullopt;
    // A few capybaras turned away from their free way, onto cells still free.
    int turned = 0;
    for (int attempt = 0; options.reverse && attempt < options.rotations * 20 && turned < options.rotations;
         ++attempt) {
        const size_t index = std::uniform_int_distribution<size_t>(0, level.characterDatas.size() - 1)(random);
        CharacterData& c = level.characterDatas[index];
        const int size = *CharacterSize(c.id);
        const HexRun current = *RunBetween(shape, c.startCell, c.endCell);
        const int d = std::uniform_int_distribution<int>(0, 5)(random);
        if (d == current.direction) continue;
        std::vector<CellData> own;
        for (int k = 1; k < size; ++k) own.push_back(LatticeStep(shape, c.startCell, current.direction, k));
        std::vector<CellData> run;
        bool fits = true;
        for (int k = 1; k < size && fits; ++k) {
            const CellData cell = LatticeStep(shape, c.startCell, d, k);
            fits = IsOnBoard(shape, cell) &&
                   (!used.contains({cell.idX, cell.idY}) || std::find(own.begin(), own.end(), cell) != own.end());
            run.push_back(cell);
        }
        if (!fits) continue;
        for (const CellData& cell : own) used.erase({cell.idX, cell.idY});
        for (const CellData& cell : run) used[{cell.idX, cell.idY}] = 'C';
        c.endCell = run.back();
        ++turned;
    }
    std::vector<int> order(level.characterDatas.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::shuffle(order.begin(), order.end(), random);
    size_t pick = 0;
    for (int k = 0; k < options.keys && pick + 1 < order.size(); ++k) {
        // Placed later = leaves earlier in the reverse-play order, so it carries the key.
        const int carrierIndex = std::max(order[pick], order[pick + 1]);
        const int lockIndex = std::min(order[pick], order[pick + 1]);
        CharacterData& carrier = level.characterDatas[static_cast<size_t>(carrierIndex)];
        CharacterData& lock = level.characterDatas[static_cast<size_t>(lockIndex)];
        carrier.hasKey = true;
        carrier.idLinked = k % LEVEL_KEY_PAIR_COUNT;
        carrier.characterLinked = lockIndex;
        lock.hasLocked = true;
        lock.idLinked = k % LEVEL_KEY_PAIR_COUNT;
        lock.characterLinked = carrierIndex;
        pick += 2;
    }
    for (int k = 0; k < options.lockDirections && !options.reverse && pick < order.size(); ++k, ++pick) {
        level.characterDatas[static_cast<size_t>(order[pick])].isLockDirection = true;
    }
    return level;
}

// Capybaras left on the board when the player only ever taps.
int StuckWithoutTurns(const LevelData& level) {
    LevelData fixed = level;
    for (CharacterData& c : fixed.characterDatas) c.isLockDirection = true;
    const SolverResult r = SolveLevel(fixed);
    if (r.solved) return 0;
    const size_t at = r.problem.find("capybaras ");
    if (at == std::string::npos) return static_cast<int>(level.characterDatas.size());
    int count = 1;
    for (size_t i = at; i < r.problem.size(); ++i) count += r.problem[i] == ',' ? 1 : 0;
    return count;
}

bool Easier(const SolverResult& without, const SolverResult& with) {
    if (!without.solved) return false;
    return without.moves.size() < with.moves.size() || without.freeAtStart > with.freeAtStart ||
           without.turns < with.turns || without.leavableAtStart > with.leavableAtStart;
}

// Each kind of element on the board must make the level different from the same board without it.
bool ElementsMatter(const LevelData& level, const SolverResult& with) {
    bool ok = true;
    if (!level.lockedCells.empty()) {
        LevelData without = level;
        without.lockedCells.clear();
        ok = ok && Easier(SolveLevel(without), with);
    }
    if (!level.stoneDatas.empty()) {
        LevelData without = level;
        without.stoneDatas.clear();
        ok = ok && Easier(SolveLevel(without), with);
    }
    bool hasKeys = false;
    bool hasFixed = false;
    LevelData noKeys = level;
    LevelData noFixed = level;
    for (CharacterData& c : noKeys.characterDatas) {
        hasKeys = hasKeys || c.hasKey;
        c.hasKey = c.hasLocked = false;
    }
    for (CharacterData& c : noFixed.characterDatas) {
        hasFixed = hasFixed || c.isLockDirection;
        c.isLockDirection = false;
    }
    if (hasKeys) ok = ok && Easier(SolveLevel(noKeys), with);
    if (hasFixed) ok = ok && Easier(SolveLevel(noFixed), with);
    return ok;
}

std::vector<CellData> Covered(const BoardShape& shape, const CharacterData& c) {
    std::vector<CellData> cells;
    const auto run = RunBetween(shape, c.startCell, c.endCell);
    for (int k = 0; run && k <= run->steps; ++k) cells.push_back(LatticeStep(shape, c.startCell, run->direction, k));
    return cells;
}

bool Taken(const LevelData& level, CellData cell) {
    const BoardShape shape{level.width, level.height, level.isCenterHighest};
    for (const CellData& c : level.lockedCells)
        if (c == cell) return true;
    for (const StoneData& s : level.stoneDatas)
        if (s.cell == cell) return true;
    for (const CharacterData& c : level.characterDatas)
        for (const CellData& covered : Covered(shape, c))
            if (covered == cell) return true;
    return false;
}

// Adds locked cells, stones and fixed facings where the current solution relies on what they take
// away, keeping each only while the level stays solvable: so every element changes the puzzle.
std::optional<LevelData> Decorate(std::mt19937& random, LevelData level, const Options& o) {
    const BoardShape shape{level.width, level.height, level.isCenterHighest};
    auto solve = [](const LevelData& l) {
        SolverOptions so;
        so.maxStates = 200000;
        return SolveLevel(l, so);
    };
    SolverResult current = solve(level);
    if (!current.solved) return std::nullopt;
    for (int added = 0, attempt = 0; added < o.lockedCells && attempt < 12; ++attempt) {
        std::vector<CellData> candidates;
        for (const Move& m : current.moves) {
            if (!m.IsTurn()) continue;
            const CharacterData& c = level.characterDatas[static_cast<size_t>(m.character)];
            const CellData end = LatticeStep(shape, c.startCell, m.facing, *CharacterSize(c.id) - 1);
            if (IsOnBoard(shape, end) && !Taken(level, end)) candidates.push_back(end);
        }
        if (candidates.empty()) {
            // No turn to spoil: lock the far end of some free way instead.
            const CharacterData& c =
                level.characterDatas[std::uniform_int_distribution<size_t>(0, level.characterDatas.size() - 1)(random)];
            const CellData end = LatticeStep(shape, c.startCell, std::uniform_int_distribution<int>(0, 5)(random),
                                             *CharacterSize(c.id) - 1);
            if (IsOnBoard(shape, end) && !Taken(level, end)) candidates.push_back(end);
        }
        if (candidates.empty()) continue;
        LevelData next = level;
        next.lockedCells.push_back(candidates[std::uniform_int_distribution<size_t>(0, candidates.size() - 1)(random)]);
        const SolverResult r = solve(next);
        if (!r.solved) continue;
        level = next;
        current = r;
        ++added;
    }
    for (int added = 0, attempt = 0; added < o.stones && attempt < 30; ++attempt) {
        // A stone on the way of a capybara that the solution simply taps.
        std::vector<CellData> candidates;
        for (const Move& m : current.moves) {
            if (m.IsTurn()) continue;
            const CharacterData& c = level.characterDatas[static_cast<size_t>(m.character)];
            const auto run = RunBetween(shape, c.startCell, c.endCell);
            for (int k = run->steps + 1; k < 30; ++k) {
                const CellData cell = LatticeStep(shape, c.startCell, run->direction, k);
                if (IsOnBoard(shape, cell) && !Taken(level, cell)) candidates.push_back(cell);
            }
        }
        if (candidates.empty()) break;
        LevelData next = level;
        next.stoneDatas.emplace_back(
            candidates[std::uniform_int_distribution<size_t>(0, candidates.size() - 1)(random)]);
        const SolverResult r = solve(next);
        if (!r.solved) continue;
        level = next;
        current = r;
        ++added;
    }
    for (int added = 0, attempt = 0; added < o.lockDirections && attempt < 30; ++attempt) {
        std::vector<int> candidates;
        for (const Move& m : current.moves) {
            const CharacterData& c = level.characterDatas[static_cast<size_t>(m.character)];
            if (m.IsTurn() && !c.isLockDirection) candidates.push_back(m.character);
        }
        if (candidates.empty() || attempt > 20) {
            for (size_t i = 0; i < level.characterDatas.size(); ++i)
                if (!level.characterDatas[i].isLockDirection) candidates.push_back(static_cast<int>(i));
        }
        if (candidates.empty()) break;
        LevelData next = level;
        next.characterDatas[static_cast<size_t>(
                                candidates[std::uniform_int_distribution<size_t>(0, candidates.size() - 1)(random)])]
            .isLockDirection = true;
        const SolverResult r = solve(next);
        if (!r.solved) continue;
        level = next;
        current = r;
        ++added;
    }
    return level;
}

double ClimbScore(const Metrics& m, int stuck) {
    return m.turns * 4.0 + stuck * 1.5 + m.rounds + m.turnRuns - m.freeAtStart * 2.0 - m.leavable * 1.5;
}

// One small change: a capybara turned onto free cells, or moved elsewhere.
LevelData Mutate(std::mt19937& random, const LevelData& level) {
    const BoardShape shape{level.width, level.height, level.isCenterHighest};
    LevelData next = level;
    const size_t index = std::uniform_int_distribution<size_t>(0, next.characterDatas.size() - 1)(random);
    CharacterData& c = next.characterDatas[index];
    const int size = *CharacterSize(c.id);
    const CharacterData original = c;
    c.startCell = CellData(-1, -1); // out of the way while looking for room
    c.endCell = CellData(-1, -1);
    const bool move = std::uniform_int_distribution<int>(0, 2)(random) == 0;
    for (int attempt = 0; attempt < 60; ++attempt) {
        CellData start = original.startCell;
        if (move) {
            const int32_t x = std::uniform_int_distribution<int32_t>(0, shape.width - 1)(random);
            start = CellData(x, std::uniform_int_distribution<int32_t>(0, ColumnCellCount(shape, x) - 1)(random));
        }
        const int d = std::uniform_int_distribution<int>(0, 5)(random);
        bool fits = true;
        for (int k = 0; k < size && fits; ++k) {
            const CellData cell = LatticeStep(shape, start, d, k);
            fits = IsOnBoard(shape, cell) && !Taken(next, cell);
        }
        if (!fits) continue;
        c.startCell = start;
        c.endCell = LatticeStep(shape, start, d, size - 1);
        if (c.startCell == original.startCell && c.endCell == original.endCell) continue;
        return next;
    }
    return level;
}

bool Within(const Metrics& m, const Options& o) {
    return m.turns <= o.maxTurns && m.turnRuns <= o.maxTurnRuns && m.freeAtStart <= o.maxFree &&
           m.freeAtStart >= o.minFree && m.leavable <= o.maxLeavable;
}

LevelData Climb(std::mt19937& random, LevelData level, const Options& o) {
    const int steps = o.climb;
    auto evaluate = [&o](const LevelData& l) -> std::optional<double> {
        if (!ValidateLevelData(l, "climb").empty()) return std::nullopt;
        SolverOptions so;
        so.maxStates = 100000;
        const SolverResult r = SolveLevel(l, so);
        if (!r.solved) return std::nullopt;
        const Metrics m = Measure(r);
        // Outside the wanted bounds counts, but always below any candidate inside them.
        return ClimbScore(m, StuckWithoutTurns(l)) - (Within(m, o) ? 0.0 : 1000.0);
    };
    std::optional<double> score = evaluate(level);
    if (!score) return level;
    for (int step = 0; step < steps; ++step) {
        const LevelData next = Mutate(random, level);
        const std::optional<double> s = evaluate(next);
        if (s && *s >= *score) {
            level = next;
            score = s;
        }
    }
    return level;
}

bool Wanted(const Metrics& m, const Options& o) {
    return m.turns >= o.minTurns && m.turns <= o.maxTurns && m.turnRuns >= o.minTurnRuns &&
           m.turnRuns <= o.maxTurnRuns && m.freeAtStart <= o.maxFree && m.rounds >= o.minRounds &&
           m.leavable <= o.maxLeavable && m.freeAtStart >= o.minFree;
}

double Score(const Metrics& m) { return m.turns * 3.0 + m.turnRuns * 1.5 + m.rounds - m.freeAtStart * 1.0; }

std::vector<int> ParseList(const char* text) {
    std::vector<int> values;
    for (const char* p = text; *p;) {
        values.push_back(std::atoi(p));
        while (*p && *p != ',') ++p;
        if (*p == ',') ++p;
    }
    return values;
}

void PrintResult(const LevelData& level, const SolverResult& result) {
    const Metrics m = Measure(result);
    Show(level);
    std::printf("  moves %d turns %d turnRuns %d free %d leavable %d rounds %d stuckTapping %d states %zu\n  %s\n",
                m.moves, m.turns, m.turnRuns, m.freeAtStart, m.leavable, m.rounds, StuckWithoutTurns(level), m.states,
                DescribeSolution(result.moves).c_str());
}

} // namespace

// The figures by which two versions of a level are told apart.
std::array<int, 5> Signature(const LevelData& level) {
    const SolverResult r = SolveLevel(level);
    if (!r.solved) return {-1, 0, 0, 0, 0};
    return {static_cast<int>(r.moves.size()), r.turns, r.freeAtStart, r.leavableAtStart, StuckWithoutTurns(level)};
}

// Drops locked cells, stones and fixed facings that change nothing, keeping one of each kind.
LevelData Prune(LevelData level) {
    const std::array<int, 5> original = Signature(level);
    for (size_t i = level.lockedCells.size(); i-- > 0 && level.lockedCells.size() > 1;) {
        LevelData without = level;
        without.lockedCells.erase(without.lockedCells.begin() + static_cast<long>(i));
        if (Signature(without) == original) level = without;
    }
    for (size_t i = level.stoneDatas.size(); i-- > 0 && level.stoneDatas.size() > 1;) {
        LevelData without = level;
        without.stoneDatas.erase(without.stoneDatas.begin() + static_cast<long>(i));
        if (Signature(without) == original) level = without;
    }
    for (size_t i = 0; i < level.characterDatas.size(); ++i) {
        int fixedCount = 0;
        for (const CharacterData& c : level.characterDatas) fixedCount += c.isLockDirection ? 1 : 0;
        if (!level.characterDatas[i].isLockDirection || fixedCount <= 1) continue;
        LevelData without = level;
        without.characterDatas[i].isLockDirection = false;
        if (Signature(without) == original) level = without;
    }
    return level;
}

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == "prune") {
        for (int a = 2; a < argc; ++a) {
            const auto text = ReadTextFile(argv[a]);
            if (!text) return 1;
            const LevelAssetResult parsed = ParseLevelAsset(*text, argv[a]);
            if (!parsed.Ok()) return 1;
            const LevelData& before = parsed.asset->levelData;
            const LevelData after = Prune(before);
            std::printf("%s: locked %zu -> %zu, stones %zu -> %zu\n", argv[a], before.lockedCells.size(),
                        after.lockedCells.size(), before.stoneDatas.size(), after.stoneDatas.size());
            if (FILE* f = std::fopen(argv[a], "w")) {
                std::fputs(LevelAssetToJson(LevelAsset(after)).c_str(), f);
                std::fclose(f);
            }
        }
        return 0;
    }
    if (argc == 3 && std::string(argv[1]) == "try-lock") {
        // Lists the free cells whose locking keeps the level solvable and changes it.
        const auto text = ReadTextFile(argv[2]);
        if (!text) return 1;
        const LevelAssetResult parsed = ParseLevelAsset(*text, argv[2]);
        if (!parsed.Ok()) return 1;
        const LevelData& level = parsed.asset->levelData;
        const BoardShape shape{level.width, level.height, level.isCenterHighest};
        const std::array<int, 5> original = Signature(level);
        for (int x = 0; x < level.width; ++x) {
            for (int y = 0; y < ColumnCellCount(shape, x); ++y) {
                if (Taken(level, {x, y})) continue;
                LevelData with = level;
                with.lockedCells.emplace_back(x, y);
                const std::array<int, 5> s = Signature(with);
                if (s[0] < 0) continue;
                const bool rerouted =
                    DescribeSolution(SolveLevel(with).moves) != DescribeSolution(SolveLevel(level).moves);
                if (s == original && !rerouted) continue;
                std::printf("lock %d %d: moves %d turns %d free %d leavable %d stuck %d\n", x, y, s[0], s[1], s[2],
                            s[3], s[4]);
            }
        }
        return 0;
    }
    if (argc >= 3 && std::string(argv[1]) == "show") {
        for (int a = 2; a < argc; ++a) {
            const auto text = ReadTextFile(argv[a]);
            if (!text) return 1;
            const LevelAssetResult parsed = ParseLevelAsset(*text, argv[a]);
            std::printf("%s\n", argv[a]);
            if (!parsed.Ok()) {
                std::printf("%s\n", parsed.Error().c_str());
                continue;
            }
            const LevelData& level = parsed.asset->levelData;
            std::printf("  %dx%d %s, %zu capybaras\n", level.width, level.height,
                        level.isCenterHighest ? "centre highest" : "centre lowest", level.characterDatas.size());
            PrintResult(level, SolveLevel(level));
        }
        return 0;
    }
    Options o;
    for (int a = 1; a + 1 < argc; a += 2) {
        const std::string key = argv[a];
        const char* v = argv[a + 1];
        if (key == "--w") o.width = std::atoi(v);
        else if (key == "--h") o.height = std::atoi(v);
        else if (key == "--ch") o.isCenterHighest = std::atoi(v) != 0;
        else if (key == "--n") o.count = std::atoi(v);
        else if (key == "--sizes") o.sizeWeights = ParseList(v);
        else if (key == "--keys") o.keys = std::atoi(v);
        else if (key == "--locked") o.lockedCells = std::atoi(v);
        else if (key == "--stones") o.stones = std::atoi(v);
        else if (key == "--lockdir") o.lockDirections = std::atoi(v);
        else if (key == "--tries") o.tries = std::atoi(v);
        else if (key == "--seed") o.seed = static_cast<unsigned>(std::atoi(v));
        else if (key == "--min-turns") o.minTurns = std::atoi(v);
        else if (key == "--max-turns") o.maxTurns = std::atoi(v);
        else if (key == "--min-turnruns") o.minTurnRuns = std::atoi(v);
        else if (key == "--max-turnruns") o.maxTurnRuns = std::atoi(v);
        else if (key == "--max-free") o.maxFree = std::atoi(v);
        else if (key == "--min-rounds") o.minRounds = std::atoi(v);
        else if (key == "--keep") o.keep = std::atoi(v);
        else if (key == "--reverse") o.reverse = std::atoi(v) != 0;
        else if (key == "--rot") o.rotations = std::atoi(v);
        else if (key == "--matter") o.needMatter = std::atoi(v) != 0;
        else if (key == "--min-stuck") o.minStuck = std::atoi(v);
        else if (key == "--climb") o.climb = std::atoi(v);
        else if (key == "--max-leavable") o.maxLeavable = std::atoi(v);
        else if (key == "--min-free") o.minFree = std::atoi(v);
        else if (key == "--out") o.out = v;
        else {
            std::fprintf(stderr, "unknown option %s\n", argv[a]);
            return 2;
        }
    }
    std::mt19937 random(o.seed);
    std::vector<std::pair<double, LevelData>> kept;
    int solvable = 0;
    for (int t = 0; t < o.tries; ++t) {
        std::optional<LevelData> level = Fill(random, o);
        if (level && o.reverse) level = Decorate(random, *level, o);
        if (level && o.climb > 0) level = Climb(random, *level, o);
        if (!level || !ValidateLevelData(*level, "candidate").empty()) continue;
        SolverOptions so;
        so.maxStates = 200000;
        const SolverResult result = SolveLevel(*level, so);
        if (!result.solved) continue;
        ++solvable;
        const Metrics m = Measure(result);
        if (!Wanted(m, o)) continue;
        if (o.needMatter && !ElementsMatter(*level, result)) continue;
        if (o.minStuck > 0 && StuckWithoutTurns(*level) < o.minStuck) continue;
        kept.emplace_back(Score(m) + std::uniform_real_distribution<double>(0, 0.01)(random), *level);
    }
    std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::printf("%d solvable, %zu wanted\n", solvable, kept.size());
    for (int k = 0; k < o.keep && k < static_cast<int>(kept.size()); ++k) {
        std::printf("candidate %d (score %.1f)\n", k, kept[static_cast<size_t>(k)].first);
        PrintResult(kept[static_cast<size_t>(k)].second, SolveLevel(kept[static_cast<size_t>(k)].second));
        if (!o.out.empty()) {
            const std::string path = o.out + "." + std::to_string(k) + ".json";
            if (FILE* f = std::fopen(path.c_str(), "w")) {
                std::fputs(LevelAssetToJson(LevelAsset(kept[static_cast<size_t>(k)].second)).c_str(), f);
                std::fclose(f);
            }
        }
    }
    return 0;
}
