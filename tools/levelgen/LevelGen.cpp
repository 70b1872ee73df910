// capy-levelgen: level candidates on the rules the game plays. It lays out a board (with locked
// cells and stones drawn as a motif), fills it with capybaras, then climbs towards the wanted
// amount of planning: repositioning turns and decision points as capy-levels report measures them.
// The output is raw material for a designer, not shipped content; see README.md for the options.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "board/HexGeometry.h"
#include "board/LevelLoader.h"
#include "board/LevelSolver.h"
#include "board/LevelValidation.h"

using namespace capy;

namespace {

// Both ends are inclusive. Distance is 0 inside the range and otherwise the gap to the nearer end:
// for 2 to 4, a value of 1 gives 1 and a value of 6 gives 2. Judge multiplies that gap into its
// penalties, so a near miss scores better than a far one.
struct Range {
    int min = 0;
    int max = 99;
    int Distance(int value) const { return value < min ? min - value : value > max ? value - max : 0; }
};

// A motif claims its cells as stones when `stone` is set, and as locked cells otherwise.
struct MotifUse {
    std::string name;
    bool stone = false;
};

// The defaults are wide enough to ask for almost nothing. The random win bounds of 0 and 1 also
// tell Judge to skip that measurement altogether.
struct Options {
    int width = 7;
    int height = 9;
    bool isCenterHighest = true;
    int count = 8;
    std::vector<int> sizeWeights = {3, 4, 2, 1}; // Character2..Character5
    int keys = 0;
    int fixed = 0;
    std::vector<MotifUse> motifs;
    Range turns{0, 99};
    Range decisions{0, 99};
    Range moves{0, 99};
    int maxFree = 99;
    int minFree = 0;
    double maxEmpty = 1.0;
    double minRandomWins = 0.0;
    double maxRandomWins = 1.0;
    int tries = 20;
    int climb = 400;
    unsigned seed = 1;
    int keep = 3;
    bool needMatter = true;
    size_t maxStates = 60'000;
    bool verbose = false;
    std::string out;
};

// ---- showing a board as text ----

const char* ARROWS[6] = {"↗", "↑", "↖", "↙", "↓", "↘"};

// Index 26 gives "a", and index 52 wraps round to "A" again, so on a crowded board two capybaras
// can share a letter.
std::string Label(int index) {
    const char* letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    return std::string(1, letters[index % 52]);
}

// `steps` counts the moves from start to end, so a capybara of size 3 has 2 steps and covers k =
// 0, 1 and 2. Without a straight run between its ends the result is empty.
std::vector<CellData> Covered(const BoardShape& shape, const CharacterData& c) {
    std::vector<CellData> cells;
    const auto run = RunBetween(shape, c.startCell, c.endCell);
    for (int k = 0; run && k <= run->steps; ++k) cells.push_back(LatticeStep(shape, c.startCell, run->direction, k));
    return cells;
}

// Marks are keyed by cell and written in the order locked cells, stones, capybaras. A later mark
// replaces an earlier one, so a capybara shows on top where they overlap.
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
            // The start cell shows whether the facing is fixed, and the end cell carries the
            // arrow. The key and lock tags below replace these, so a locked capybara shows "L"
            // whether or not its facing is fixed.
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
            // Dividing by the half pitch and rounding turns a height into a whole row number. The
            // drawing loop below must compute it the same way, or cells would miss their line.
            const int r = static_cast<int>(std::lround(CellLocalPosition(shape, {x, y}).y / HEX_HALF_PITCH));
            top = std::max(top, r);
            bottom = std::min(bottom, r);
        }
    }
    // Larger y is higher on the board, so rows are printed from the largest number down.
    for (int r = top; r >= bottom; --r) {
        std::string line;
        for (int x = 0; x < level.width; ++x) {
            // Every cell text is two characters wide, blanks included, so the columns stay aligned
            // on half rows where a column has no cell.
            std::string cellText = "  ";
            for (int y = 0; y < ColumnCellCount(shape, x); ++y) {
                if (std::lround(CellLocalPosition(shape, {x, y}).y / HEX_HALF_PITCH) == r) {
                    const auto it = marks.find({x, y});
                    cellText = it == marks.end() ? ". " : it->second;
                }
            }
            line += cellText + " ";
        }
        std::printf("  %s\n", line.c_str());
    }
    // The index is printed beside the letter because characterLinked refers to capybaras by index.
    for (size_t i = 0; i < level.characterDatas.size(); ++i) {
        const CharacterData& c = level.characterDatas[i];
        if (c.hasKey || c.hasLocked)
            std::printf("  %s(%zu): %s%s idLinked %d characterLinked %d\n", Label(static_cast<int>(i)).c_str(), i,
                        c.hasKey ? "key " : "", c.hasLocked ? "locked " : "", c.idLinked, c.characterLinked);
    }
}

// ---- the board's outline ----

// Whether a motif claims a cell, from its place relative to the board's middle (u, v from -1 to 1
// across the board). Mirror images read best, so every motif is symmetric left to right.
bool InMotif(const std::string& name, double u, double v) {
    // Taking the absolute value of u folds the right half onto the left. Shapes that test v with
    // its sign are not mirrored top to bottom: the eyes sit above the middle at 0.35 and the mouth
    // below it at -0.45. For "corners", a cell at (0.9, 0.8) sums to 1.7 and is claimed, while
    // (1.0, 0.5) sums to 1.5 and is not.
    const double au = std::abs(u), av = std::abs(v);
    auto near = [&](double cu, double cv, double r) { return std::hypot(au - cu, v - cv) < r; };
    if (name == "corners") return au + av > 1.55;
    if (name == "diamond") return au + av > 1.2;
    if (name == "notches") return (au > 0.8 && av < 0.15) || (av > 0.88 && au < 0.15);
    if (name == "centre") return au < 0.2 && av < 0.12;
    if (name == "pillars") return near(0.5, 0.45, 0.16) || near(0.5, -0.45, 0.16);
    if (name == "eyes") return near(0.42, 0.35, 0.14);
    if (name == "mouth") return std::abs(v + 0.45) < 0.08 && au < 0.35;
    if (name == "waist") return au > 0.75 && av < 0.3;
    if (name == "bar") return au < 0.45 && av < 0.06;
    return false;
}

// This list has to match the names in InMotif. That function answers false to a name it does not
// know, so a name added only here would be accepted and draw nothing.
bool KnownMotif(const std::string& name) {
    for (const char* known : {"corners", "diamond", "notches", "centre", "pillars", "eyes", "mouth", "waist", "bar"})
        if (name == known) return true;
    return false;
}

// Builds the board without capybaras. A first pass finds the box around the cell positions, and a
// second scales each position into that box and asks the motifs about it.
LevelData Outline(const Options& o) {
    LevelData level(o.width, o.height, o.isCenterHighest, {}, {}, {});
    const BoardShape shape{o.width, o.height, o.isCenterHighest};
    double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
    for (int x = 0; x < o.width; ++x)
        for (int y = 0; y < ColumnCellCount(shape, x); ++y) {
            const BoardPoint p = CellLocalPosition(shape, {x, y});
            left = std::min(left, p.x), right = std::max(right, p.x);
            bottom = std::min(bottom, p.y), top = std::max(top, p.y);
        }
    const double cx = (left + right) / 2, cy = (bottom + top) / 2;
    // The lower bound of 0.5 keeps the divisions below from blowing up on a board with no extent
    // in one direction.
    const double hx = std::max(0.5, (right - left) / 2), hy = std::max(0.5, (top - bottom) / 2);
    for (int x = 0; x < o.width; ++x)
        for (int y = 0; y < ColumnCellCount(shape, x); ++y) {
            // The right half copies the left, so rounding at a motif's edge cannot break the mirror
            // (exact on odd widths, where both halves have the same column layout).
            const int left = o.width % 2 == 1 ? std::min(x, o.width - 1 - x) : x;
            // On width 7, column 5 is tested at the place of column 1. The cell that gets marked
            // is still (x, y) itself.
            const BoardPoint p = CellLocalPosition(shape, {left, y});
            // Motifs are tried in the order given and the first match wins. Stopping there keeps a
            // cell from being listed twice, or as both stone and locked.
            for (const MotifUse& motif : o.motifs) {
                if (!InMotif(motif.name, (p.x - cx) / hx, (p.y - cy) / hy)) continue;
                if (motif.stone) level.stoneDatas.emplace_back(CellData(x, y));
                else level.lockedCells.emplace_back(x, y);
                break;
            }
        }
    return level;
}

// ---- filling and changing ----

std::set<std::pair<int, int>> TakenCells(const LevelData& level, int except = -1) {
    const BoardShape shape{level.width, level.height, level.isCenterHighest};
    std::set<std::pair<int, int>> taken;
    for (const CellData& c : level.lockedCells) taken.insert({c.idX, c.idY});
    for (const StoneData& s : level.stoneDatas) taken.insert({s.cell.idX, s.cell.idY});
    for (size_t i = 0; i < level.characterDatas.size(); ++i) {
        // Leaving out the capybara being changed lets its new place overlap its old one. The
        // default of -1 matches no index, so everyone counts.
        if (static_cast<int>(i) == except) continue;
        for (const CellData& cell : Covered(shape, level.characterDatas[i])) taken.insert({cell.idX, cell.idY});
    }
    return taken;
}

// Lays capybara `c` (its size from `size`) somewhere free: at `start` when given, else anywhere.
bool Lay(std::mt19937& random, const LevelData& level, int except, int size, std::optional<CellData> start,
         CharacterData& c) {
    // Makes up to 60 random attempts. On success only the id and the two end cells of `c` change,
    // so its key, lock and facing flags survive; on failure `c` is untouched. Mutate depends on
    // both, since it passes a capybara that lives inside `level`.
    const BoardShape shape{level.width, level.height, level.isCenterHighest};
    const std::set<std::pair<int, int>> taken = TakenCells(level, except);
    for (int attempt = 0; attempt < 60; ++attempt) {
        CellData from = start.value_or(CellData(0, 0));
        if (!start) {
            const int32_t x = std::uniform_int_distribution<int32_t>(0, shape.width - 1)(random);
            // The row is drawn after the column because its limit depends on how many cells that
            // column has.
            from = CellData(x, std::uniform_int_distribution<int32_t>(0, ColumnCellCount(shape, x) - 1)(random));
        }
        const int d = std::uniform_int_distribution<int>(0, HEX_DIRECTION_COUNT - 1)(random);
        bool fits = true;
        for (int k = 0; k < size && fits; ++k) {
            const CellData cell = LatticeStep(shape, from, d, k);
            fits = IsOnBoard(shape, cell) && !taken.contains({cell.idX, cell.idY});
        }
        if (!fits) continue;
        // A size counts cells, so the end lies size - 1 steps from the start: size 3 ends at step
        // 2.
        const CellData end = LatticeStep(shape, from, d, size - 1);
        // Laying a capybara exactly where it already lies would be no change, so that draw is
        // spent and another one made.
        if (from == c.startCell && end == c.endCell) continue;
        c.id = "Character" + std::to_string(size);
        c.startCell = from;
        c.endCell = end;
        return true;
    }
    return false;
}

// The drawn index starts at 0 for size 2, hence the + 2. With weights 3, 4, 2, 1 the total is 10,
// so size 3 comes up in 4 of 10 draws.
int PickSize(std::mt19937& random, const Options& o) {
    std::discrete_distribution<int> pick(o.sizeWeights.begin(), o.sizeWeights.end());
    return pick(random) + 2;
}

// Old links are wiped first, so this can be called again on a linked level. Neighbours in a
// shuffled order then form the pairs: order 4, 0, 2, 1 gives capybara 4 the key to 0 and capybara
// 2 the key to 1. No capybara gets two roles, and 5 capybaras allow at most 2 pairs, however many
// are asked for.
void LinkKeys(std::mt19937& random, LevelData& level, int pairs) {
    for (CharacterData& c : level.characterDatas) {
        c.hasKey = c.hasLocked = false;
        c.idLinked = c.characterLinked = 0;
    }
    std::vector<int> order(level.characterDatas.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::shuffle(order.begin(), order.end(), random);
    for (int k = 0; k < pairs && 2 * k + 1 < static_cast<int>(order.size()); ++k) {
        const int carrier = order[static_cast<size_t>(2 * k)];
        const int locked = order[static_cast<size_t>(2 * k + 1)];
        CharacterData& key = level.characterDatas[static_cast<size_t>(carrier)];
        CharacterData& lock = level.characterDatas[static_cast<size_t>(locked)];
        key.hasKey = true;
        // Both partners carry the same pair number, which starts again at 0 after
        // LEVEL_KEY_PAIR_COUNT pairs.
        key.idLinked = lock.idLinked = k % LEVEL_KEY_PAIR_COUNT;
        // Links are positions in characterDatas, so removing or reordering capybaras after this
        // step would point them at the wrong partner.
        key.characterLinked = locked;
        lock.hasLocked = true;
        lock.characterLinked = carrier;
    }
}

// Starts from no fixed facings, then fixes the first `count` of a shuffled order. A count above
// the number of capybaras fixes them all.
void FixFacings(std::mt19937& random, LevelData& level, int count) {
    for (CharacterData& c : level.characterDatas) c.isLockDirection = false;
    std::vector<size_t> order(level.characterDatas.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::shuffle(order.begin(), order.end(), random);
    for (int k = 0; k < count && k < static_cast<int>(order.size()); ++k) level.characterDatas[order[static_cast<size_t>(k)]].isLockDirection = true;
}

// Gives up with nullopt when 400 attempts cannot place the wanted number, as on a board too
// crowded by motifs. Keys and facings come last because they are dealt over the finished list.
std::optional<LevelData> Fill(std::mt19937& random, const Options& o) {
    LevelData level = Outline(o);
    for (int attempt = 0; attempt < 400 && static_cast<int>(level.characterDatas.size()) < o.count; ++attempt) {
        // The cells at -1 lie off the board, so Lay cannot mistake a first placement for an
        // unchanged one. Lay also replaces the id with one for the drawn size.
        CharacterData c("Character2", {-1, -1}, {-1, -1}, false, false, false, 0, 0);
        if (Lay(random, level, -1, PickSize(random, o), std::nullopt, c)) level.characterDatas.push_back(c);
    }
    if (static_cast<int>(level.characterDatas.size()) < o.count) return std::nullopt;
    LinkKeys(random, level, o.keys);
    FixFacings(random, level, o.fixed);
    return level;
}

// One small change: a capybara turned in place, laid elsewhere or resized; or the keys or the
// fixed facings handed to other capybaras.
LevelData Mutate(std::mt19937& random, const LevelData& level, const Options& o) {
    LevelData next = level;
    // Out of 20 draws, 0 deals the keys again and 1 the fixed facings, 2 to 10 turn, 11 to 16 move
    // and 17 to 19 draw a new size and place. When there are no keys or fixed facings to deal,
    // draws 0 and 1 fall through to turning.
    const int kind = std::uniform_int_distribution<int>(0, 19)(random);
    if (kind == 0 && o.keys > 0) {
        LinkKeys(random, next, o.keys);
        return next;
    }
    if (kind == 1 && o.fixed > 0) {
        FixFacings(random, next, o.fixed);
        return next;
    }
    // Needs at least one capybara, which holds because main refuses a count below 1 and Fill
    // returns only full boards.
    const int i = std::uniform_int_distribution<int>(0, static_cast<int>(next.characterDatas.size()) - 1)(random);
    CharacterData& c = next.characterDatas[static_cast<size_t>(i)];
    const int size = *CharacterSize(c.id);
    // Passing `i` as the exception frees the capybara's own cells. If Lay finds no place, the copy
    // comes back unchanged, which costs the climb one step.
    if (kind < 11) Lay(random, next, i, size, c.startCell, c);
    else if (kind < 17) Lay(random, next, i, size, std::nullopt, c);
    else Lay(random, next, i, PickSize(random, o), std::nullopt, c);
    return next;
}

// ---- judging ----

struct Judgement {
    bool solved = false;
    int left = 0; // capybaras that stay at best, when unsolved
    SolverResult solution;
    // Decisions and random wins stay at -1 until they are measured, and PrintCandidate shows them
    // that way.
    int decisions = -1;
    double randomWins = -1.0;
    bool matters = true;
    // A level that fails validation keeps this score, far below what an ordinary unsolved one
    // gets.
    double score = -1e9;
};

// Reads the number from the solver's message by counting commas after "capybaras ": a list "1, 4,
// 7" has two commas and gives 3. Without that word every capybara counts as stuck. A change in the
// message's wording would change the scores.
int StuckCount(const SolverResult& r, int count) {
    const size_t at = r.problem.find("capybaras ");
    if (at == std::string::npos) return count;
    int stuck = 1;
    for (size_t k = at; k < r.problem.size(); ++k) stuck += r.problem[k] == ',' ? 1 : 0;
    return stuck;
}

// One better measure is enough: fewer moves, fewer turns, or more capybaras free or leavable at
// the start. A board that is not solved without the element does not count as easier.
bool Easier(const SolverResult& without, const SolverResult& with) {
    if (!without.solved) return false;
    return without.moves.size() < with.moves.size() || without.freeAtStart > with.freeAtStart ||
           without.turns < with.turns || without.leavableAtStart > with.leavableAtStart;
}

// Each kind of element on the board must make the level harder than the same board without it.
bool ElementsMatter(const LevelData& level, const SolverResult& with, const SolverOptions& so) {
    // Each kind is removed on its own while the others stay, and a kind that is absent costs no
    // extra solve.
    if (!level.lockedCells.empty()) {
        LevelData without = level;
        without.lockedCells.clear();
        if (!Easier(SolveLevel(without, so), with)) return false;
    }
    if (!level.stoneDatas.empty()) {
        LevelData without = level;
        without.stoneDatas.clear();
        if (!Easier(SolveLevel(without, so), with)) return false;
    }
    // The loops below do two jobs at once: they note whether the kind occurs at all and strip it
    // from the copy. Keys and locks go together, as one element.
    bool keys = false, fixed = false;
    LevelData noKeys = level, noFixed = level;
    for (CharacterData& c : noKeys.characterDatas) {
        keys = keys || c.hasKey;
        c.hasKey = c.hasLocked = false;
    }
    for (CharacterData& c : noFixed.characterDatas) {
        fixed = fixed || c.isLockDirection;
        c.isLockDirection = false;
    }
    if (keys && !Easier(SolveLevel(noKeys, so), with)) return false;
    if (fixed && !Easier(SolveLevel(noFixed, so), with)) return false;
    return true;
}

// A score of 0 means every wish is met, and anything missing pushes it below 0. Work goes from
// cheap to dear: validation, one solve, then the measurements, each made only while nothing has
// been lost so far.
Judgement Judge(const LevelData& level, const Options& o) {
    Judgement j;
    if (!ValidateLevelData(level, "candidate").empty()) return j;
    SolverOptions so;
    so.maxStates = o.maxStates;
    j.solution = SolveLevel(level, so);
    const int count = static_cast<int>(level.characterDatas.size());
    if (!j.solution.solved) {
        // When the search gave up there is no finding about who stays, so all capybaras count.
        // With 3 stuck the score is -1030, and freeing one raises it to -1020, which gives the
        // climb a slope even among unsolved boards.
        j.left = j.solution.gaveUp ? count : StuckCount(j.solution, count);
        j.score = -1000.0 - 10.0 * j.left;
        return j;
    }
    j.solved = true;
    const int moves = static_cast<int>(j.solution.moves.size());
    // Each term is zero when its wish is met. With 3 to 5 turns wanted and 1 found, the turns term
    // is -30 * 2 = -60.
    double score = -30.0 * o.turns.Distance(j.solution.turns) - 10.0 * o.moves.Distance(moves) -
                   5.0 * std::max(0, j.solution.freeAtStart - o.maxFree) -
                   5.0 * std::max(0, o.minFree - j.solution.freeAtStart) -
                   100.0 * std::max(0.0, EmptyShare(level) - o.maxEmpty);
    // Short of the turns wanted, fewer ways out at the start lead uphill.
    if (j.solution.turns < o.turns.min) {
        // With 4 free and 2 leavable this takes off 3 more points, a small nudge beside the 30
        // that a missing turn costs.
        j.score = score - 0.5 * (j.solution.freeAtStart + j.solution.leavableAtStart);
        return j;
    }
    // The dearer measures only once the cheap ones are met.
    if (score == 0.0) {
        // Only the decision points are needed here, so the other measurements are switched off.
        // The same options serve ElementsMatter below.
        so.measureReach = false;
        so.measureRandomPlayers = false;
        j.decisions = MeasureLevel(level, 1, so).decisionPoints;
        score -= 20.0 * o.decisions.Distance(j.decisions);
    }
    if (score == 0.0 && o.needMatter) {
        j.matters = ElementsMatter(level, j.solution, so);
        if (!j.matters) score -= 15.0;
    }
    if (score == 0.0 && (o.minRandomWins > 0.0 || o.maxRandomWins < 1.0)) {
        so.measureRandomPlayers = true;
        // Every candidate of a run is measured with the same seed, so their shares are compared on
        // equal terms. A share of 0.5 against a maximum of 0.2 costs 50 * 0.3 = 15.
        j.randomWins = MeasureLevel(level, o.seed, so).randomWins;
        score -= 50.0 * (std::max(0.0, j.randomWins - o.maxRandomWins) + std::max(0.0, o.minRandomWins - j.randomWins));
    }
    j.score = score;
    return j;
}

// ---- command line ----

bool ParseRange(const char* text, Range& range) {
    // "4" gives 4 to 4 and "2-5" gives 2 to 5. Trailing text such as "4x" and a reversed range
    // such as "5-2" are refused.
    char* end = nullptr;
    range.min = static_cast<int>(std::strtol(text, &end, 10));
    range.max = range.min;
    if (end && *end == '-') range.max = static_cast<int>(std::strtol(end + 1, &end, 10));
    return end && *end == '\0' && range.min <= range.max;
}

// atoi stops at the comma, and the inner loop then skips to it. An entry that is no number becomes
// 0, and a comma at the end adds nothing.
std::vector<int> ParseList(const char* text) {
    std::vector<int> values;
    for (const char* p = text; *p;) {
        values.push_back(std::atoi(p));
        while (*p && *p != ',') ++p;
        if (*p == ',') ++p;
    }
    return values;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: capy-levelgen [options]      generate candidates (see README.md, \"Level candidates\")\n"
                 "       capy-levelgen show FILE...   a level as text with its shortest solution\n");
    return 2;
}

void PrintCandidate(const LevelData& level, const Judgement& j) {
    Show(level);
    std::printf("  moves %zu turns %d decisions %d free %d leavable %d empty %.2f random %.2f states %zu%s\n  %s\n",
                j.solution.moves.size(), j.solution.turns, j.decisions, j.solution.freeAtStart,
                j.solution.leavableAtStart, EmptyShare(level), j.randomWins, j.solution.statesVisited,
                j.matters ? "" : " (an element changes nothing)",
                DescribeSolution(j.solution.moves).c_str());
}

// Judges with the default wishes but a far larger state limit than generating uses, since each
// file is solved once and not hundreds of times.
int ShowFiles(int argc, char** argv) {
    Options o;
    o.maxStates = 1'000'000;
    for (int a = 2; a < argc; ++a) {
        const auto text = ReadTextFile(argv[a]);
        // An unread file leaves an empty result, and the null `text` then picks the message
        // printed below.
        const LevelAssetResult parsed = text ? ParseLevelAsset(*text, argv[a]) : LevelAssetResult{};
        std::printf("%s\n", argv[a]);
        if (!parsed.Ok()) {
            std::printf("  %s\n", text ? parsed.Error().c_str() : "cannot be read");
            continue;
        }
        const LevelData& level = parsed.asset->levelData;
        std::printf("  %dx%d %s, %zu capybaras\n", level.width, level.height,
                    level.isCenterHighest ? "centre highest" : "centre lowest", level.characterDatas.size());
        Judgement j = Judge(level, o);
        // Judge leaves decisions unmeasured when a level misses even the default ranges, for
        // example with more than 99 moves. They are filled in here so that the printout is
        // complete.
        if (j.decisions < 0 && j.solved) {
            SolverOptions so;
            so.measureReach = false;
            so.measureRandomPlayers = false;
            j.decisions = MeasureLevel(level, 1, so).decisionPoints;
            j.matters = ElementsMatter(level, j.solution, so);
        }
        // Judge skips random players under the default bounds, so their share is measured here
        // with the full solver options.
        if (j.solved) j.randomWins = MeasureLevel(level, 1, SolverOptions{}).randomWins;
        PrintCandidate(level, j);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == "show") return ShowFiles(argc, argv);
    Options o;
    for (int a = 1; a < argc; a += 2) {
        const std::string key = argv[a];
        // Every option takes a value, switches included: "--verbose 1", not "--verbose" alone.
        if (a + 1 >= argc) return Usage();
        const char* v = argv[a + 1];
        bool ok = true;
        if (key == "--width") o.width = std::atoi(v);
        else if (key == "--height") o.height = std::atoi(v);
        else if (key == "--center-highest") o.isCenterHighest = std::atoi(v) != 0;
        else if (key == "--count") o.count = std::atoi(v);
        else if (key == "--sizes") o.sizeWeights = ParseList(v);
        else if (key == "--keys") o.keys = std::atoi(v);
        else if (key == "--fixed") o.fixed = std::atoi(v);
        else if (key == "--motif") {
            std::string name = v;
            MotifUse use;
            // "eyes:stone" makes stones, while "eyes:locked" and plain "eyes" make locked cells.
            // Another ending is refused. The option may be repeated, and the order given is the
            // order Outline tries.
            if (const size_t colon = name.find(':'); colon != std::string::npos) {
                use.stone = name.substr(colon + 1) == "stone";
                ok = use.stone || name.substr(colon + 1) == "locked";
                name.resize(colon);
            }
            use.name = name;
            ok = ok && KnownMotif(name);
            o.motifs.push_back(use);
        } else if (key == "--turns") ok = ParseRange(v, o.turns);
        else if (key == "--decisions") ok = ParseRange(v, o.decisions);
        else if (key == "--moves") ok = ParseRange(v, o.moves);
        else if (key == "--max-free") o.maxFree = std::atoi(v);
        else if (key == "--min-free") o.minFree = std::atoi(v);
        else if (key == "--max-empty") o.maxEmpty = std::atof(v);
        else if (key == "--min-random-wins") o.minRandomWins = std::atof(v);
        else if (key == "--max-random-wins") o.maxRandomWins = std::atof(v);
        else if (key == "--tries") o.tries = std::atoi(v);
        else if (key == "--climb") o.climb = std::atoi(v);
        else if (key == "--seed") o.seed = static_cast<unsigned>(std::atoi(v));
        else if (key == "--keep") o.keep = std::atoi(v);
        else if (key == "--matter") o.needMatter = std::atoi(v) != 0;
        else if (key == "--max-states") o.maxStates = static_cast<size_t>(std::atol(v));
        else if (key == "--out") o.out = v;
        else if (key == "--verbose") o.verbose = std::atoi(v) != 0;
        else ok = false;
        if (!ok) {
            std::fprintf(stderr, "bad option %s %s\n", argv[a], v);
            return Usage();
        }
    }
    // PickSize maps exactly four weights to sizes 2 to 5, so a list of another length is turned
    // away here.
    if (o.sizeWeights.size() != 4 || o.width < 3 || o.height < 3 || o.count < 1) return Usage();
    // One generator runs through all tries, so the same seed and options repeat a run on the same
    // standard library, and a change in how many numbers one step draws shifts all that follow.
    std::mt19937 random(o.seed);
    std::vector<std::pair<LevelData, Judgement>> kept;
    int filled = 0;
    for (int t = 0; t < o.tries; ++t) {
        std::optional<LevelData> level = Fill(random, o);
        if (!level) continue;
        ++filled;
        Judgement best = Judge(*level, o);
        for (int step = 0; step < o.climb && best.score < 0.0; ++step) {
            const LevelData next = Mutate(random, *level, o);
            const Judgement j = Judge(next, o);
            // Accepting equal scores lets the climb drift across boards that judge alike, where
            // demanding a gain would leave it stuck. `level` and `best` must change together, as
            // they are kept as a pair.
            if (j.score >= best.score) {
                level = next;
                best = j;
            }
        }
        if (o.verbose)
            std::fprintf(stderr, "try %d: score %.0f, turns %d, decisions %d, left %d\n", t, best.score,
                         best.solution.turns, best.decisions, best.left);
        // Only boards that reached 0, with every wish met, are kept.
        if (best.score < 0.0) continue;
        kept.emplace_back(*level, best);
    }
    // Fewest capybaras free at the start first: the player has to look before tapping.
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) {
        // Ties stay in the order they were found, because the sort is stable.
        return a.second.solution.freeAtStart < b.second.solution.freeAtStart;
    });
    std::printf("%d filled, %zu wanted\n", filled, kept.size());
    for (int k = 0; k < o.keep && k < static_cast<int>(kept.size()); ++k) {
        std::printf("candidate %d\n", k);
        PrintCandidate(kept[static_cast<size_t>(k)].first, kept[static_cast<size_t>(k)].second);
        if (o.out.empty()) continue;
        // The number is the rank after sorting, not the try: "--out lake" writes lake.0.json for
        // the candidate with the fewest free capybaras.
        const std::string path = o.out + "." + std::to_string(k) + ".json";
        if (FILE* f = std::fopen(path.c_str(), "w")) {
            std::fputs(LevelAssetToJson(LevelAsset(kept[static_cast<size_t>(k)].first)).c_str(), f);
            std::fclose(f);
        }
    }
    // Exit code 1 tells a script that no board met the wishes, while 2 stands for wrong usage.
    return kept.empty() ? 1 : 0;
}
