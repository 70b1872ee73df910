/*
 * Searches a level's board for a sequence of gestures that clears it, and measures how forgiving
 * that board is. A level record passes Refusal before BoardRules is built from it. WalkTurns then
 * spreads breadth first over the positions left once LeaveAll has sent off every capybara that can
 * go, and PathTo and Replay turn the path it finds back into a full gesture list. Explore instead
 * steps gesture by gesture to count dead ends; when it hits its limit, ProveByReversal argues over
 * the smaller turn graph. CheckLevelText and CheckResourceFolder run these stages over stored
 * levels and gather the messages in a report.
 */
#include "board/LevelSolver.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <random>
#include <unordered_map>

#include "board/HexGeometry.h"
#include "board/LevelLoader.h"
#include "board/LevelValidation.h"

namespace capy {
namespace {

// Three bits of facing per capybara, packed from the first word on, then one bit a lock: as
// many words as the board's capybaras need (a 30 x 30 board holds hundreds).
using StateKey = std::vector<uint64_t>;

// Mixes each word into the running hash, so the order of the words counts as well as their values.
// Two keys with the same hash are still told apart by vector equality, so a collision costs time
// but does not merge two positions.
struct StateKeyHash {
    size_t operator()(const StateKey& key) const {
        uint64_t h = key.size() * 0x9E3779B97F4A7C15ull;
        for (uint64_t word : key) h ^= word * 0x9E3779B97F4A7C15ull + 0x7F4A7C159E3779B9ull + (h << 6) + (h >> 2);
        return static_cast<size_t>(h);
    }
};

// Two positions on the same board get equal keys exactly when all facings and locks agree. This
// relies on facing values staying within 0..7: a larger one would spill into the next capybara's
// bits.
StateKey Pack(const BoardPosition& position) {
    const size_t n = position.facings.size();
    const size_t facingWords = (3 * n + 63) / 64;
    // Rounded up to whole words: 22 capybaras need 66 bits, so two words of facings, followed by
    // one word of locks.
    StateKey key(facingWords + (n + 63) / 64, 0);
    for (size_t i = 0; i < n; ++i) {
        // Capybara 21 starts at bit 63: its lowest bit fills the end of word 0 and its other two
        // bits, facing >> 1, open word 1. The test on the straddle also keeps the right shift
        // below 64, since a shift by 64 at bit 0 would be undefined.
        const size_t bit = 3 * i;
        const uint64_t facing = position.facings[i];
        key[bit / 64] |= facing << (bit % 64);
        // A facing that straddles two words.
        if (bit % 64 > 61) key[bit / 64 + 1] |= facing >> (64 - bit % 64);
        if (position.locked[i]) key[facingWords + i / 64] |= uint64_t{1} << (i % 64);
    }
    return key;
}

// Sends off everything that can leave: taps first, then turns that end on a free way. Leaving
// only frees space and opens locks, so doing it at once never lengthens a solution: each capybara
// needs one leaving gesture anyway.
void LeaveAll(const BoardRules& rules, BoardPosition& position, std::vector<Move>* moves) {
    // Repeats until a pass sends nobody off, because a capybara that was blocked early in a pass
    // may be freed by one with a higher index.
    bool progress = true;
    while (progress) {
        progress = false;
        for (int i = 0; i < rules.Count(); ++i) {
            if (!rules.CanRun(position, i)) continue;
            const Move tap{i, position.Facing(i), 0, true};
            // The search passes nullptr because it needs just the resulting position; Replay
            // passes a list to record the gestures.
            if (moves) moves->push_back(tap);
            // Applied at once, so the capybaras later in this same pass already see the freed
            // space.
            position = rules.Apply(position, tap);
            progress = true;
        }
        // Turns are looked at once no tap is left, so a capybara that can leave straight ahead is
        // not turned first.
        if (progress) continue;
        const BoardRules::Occupancy taken = rules.Occupy(position);
        // Ends after one turn: `taken` describes the board before it and would be stale for the
        // next capybara. The outer loop then starts again with taps.
        for (int i = 0; i < rules.Count() && !progress; ++i) {
            for (const Move& turn : rules.Turns(position, taken, i)) {
                if (!turn.runs) continue;
                if (moves) moves->push_back(turn);
                position = rules.Apply(position, turn);
                progress = true;
                break;
            }
        }
    }
}

// Lists the capybaras still on the board by index, such as "0, 3"; empty when all have escaped.
std::string StuckText(const BoardPosition& position) {
    std::string text;
    int left = 0;
    for (int i = 0; i < static_cast<int>(position.facings.size()); ++i) {
        if (position.IsEscaped(i)) continue;
        text += (left++ == 0 ? "" : ", ") + std::to_string(i);
    }
    return text;
}

// The board's states after every free leave, joined by the turns that only reposition.
struct TurnGraph {
    // `states`, `parent`, `parentTurn` and `next` run in parallel: entry k of each belongs to
    // state k. Add is what keeps them the same length.
    std::vector<BoardPosition> states;
    // Finds a state's number from its packed key, so that a position reached twice is stored once.
    std::unordered_map<StateKey, int, StateKeyHash> index;
    std::vector<int> parent;      // the state a BFS first reached it from, -1 at the start
    std::vector<Move> parentTurn; // and the turn that did it
    // The states its turns lead to, including ones already known; the backward walk in TurnsToWin
    // needs those edges too.
    std::vector<std::vector<int>> next;
    // Set when the state limit stopped the walk; states not yet expanded then have empty `next`
    // lists, so distances computed from the graph cannot be relied on.
    bool gaveUp = false;

    // Returns the state's number, new or known. A known state keeps its first parent, which in a
    // breadth first walk lies on a path with the fewest turns.
    int Add(BoardPosition position, int from, const Move& turn) {
        const auto [it, fresh] = index.emplace(Pack(position), static_cast<int>(states.size()));
        if (!fresh) return it->second;
        states.push_back(std::move(position));
        parent.push_back(from);
        parentTurn.push_back(turn);
        next.emplace_back();
        return it->second;
    }
};

// Breadth first from `start`; stops at the first won state unless `whole` asks for all of them.
TurnGraph WalkTurns(const BoardRules& rules, BoardPosition start, bool whole, size_t maxStates, int* goal) {
    // `start` is a copy, so the free leaves made here do not touch the caller's position; Replay
    // has to make them again.
    TurnGraph graph;
    LeaveAll(rules, start, nullptr);
    graph.Add(std::move(start), -1, {});
    *goal = BoardRules::IsWon(graph.states[0]) ? 0 : -1;
    // `states` doubles as the queue: Add appends to it while `at` moves on, and the walk is
    // complete when `at` catches up.
    for (size_t at = 0; at < graph.states.size(); ++at) {
        // Tested before the limit, so a win already found is returned even if the same step filled
        // the graph.
        if (*goal >= 0 && !whole) break;
        // Checked once per expanded state, so the graph can end up larger than `maxStates` by the
        // turns of one state.
        if (graph.states.size() >= maxStates) {
            graph.gaveUp = true;
            break;
        }
        // A copy, not a reference: Add may reallocate `states` while the turns of this state are
        // still being tried.
        const BoardPosition state = graph.states[at];
        const BoardRules::Occupancy taken = rules.Occupy(state);
        for (int i = 0; i < rules.Count(); ++i) {
            // Every stored state has been through LeaveAll, so no turn offered here runs; each one
            // only repositions.
            for (const Move& turn : rules.Turns(state, taken, i)) {
                BoardPosition moved = rules.Apply(state, turn);
                LeaveAll(rules, moved, nullptr);
                // The size before Add tells whether the state is new. Since the goal is set once,
                // it stays the first won state in breadth first order, the one with the fewest
                // turns.
                const size_t before = graph.states.size();
                const int to = graph.Add(std::move(moved), static_cast<int>(at), turn);
                graph.next[at].push_back(to);
                if (graph.states.size() > before && *goal < 0 &&
                    BoardRules::IsWon(graph.states[static_cast<size_t>(to)]))
                    *goal = to;
            }
        }
    }
    return graph;
}

// Follows the parents back to the start, whose parent is -1, and reverses the result. Both ends
// are included: a solution of two turns gives three states, and a board won by free leaves alone
// gives just state 0.
std::vector<int> PathTo(const TurnGraph& graph, int goal) {
    std::vector<int> path;
    for (int at = goal; at >= 0; at = graph.parent[static_cast<size_t>(at)]) path.push_back(at);
    std::reverse(path.begin(), path.end());
    return path;
}

// Puts back the leaving gestures that the turn graph swallowed. LeaveAll has to run at the same
// points as in WalkTurns, before the first turn and after each one, or a turn could meet a
// different board from the one it was found on.
std::vector<Move> Replay(const BoardRules& rules, BoardPosition position, const std::vector<Move>& turns) {
    std::vector<Move> moves;
    LeaveAll(rules, position, &moves);
    for (const Move& turn : turns) {
        moves.push_back(turn);
        position = rules.Apply(position, turn);
        LeaveAll(rules, position, &moves);
    }
    return moves;
}

// Passes on the first problem found, or none for a sound record. A caller must ask this before it
// builds BoardRules from the level.
std::optional<std::string> Refusal(const LevelData& level) {
    // The rules index cells by address, so a broken record must not reach them.
    const std::vector<std::string> broken = ValidateLevelData(level, "level");
    if (!broken.empty()) return "the record is broken: " + broken.front();
    return std::nullopt;
}

SolverResult Solve(const BoardRules& rules, const BoardPosition& from, const SolverOptions& options) {
    SolverResult result;
    {
        // Counted on the given position before anything leaves: `freeAtStart` takes capybaras that
        // can go by a tap, `leavableAtStart` also those that need a turn which ends in a run.
        const BoardRules::Occupancy taken = rules.Occupy(from);
        for (int i = 0; i < rules.Count(); ++i) {
            if (from.IsEscaped(i)) continue;
            const bool tap = rules.CanRun(from, taken, i);
            bool turn = false;
            for (const Move& m : rules.Turns(from, taken, i)) turn = turn || m.runs;
            result.freeAtStart += tap ? 1 : 0;
            result.leavableAtStart += (tap || turn) ? 1 : 0;
        }
    }
    int goal = -1;
    const TurnGraph graph = WalkTurns(rules, from, false, options.maxStates, &goal);
    result.statesVisited = graph.states.size();
    // Without a goal there are two different answers: a search cut off by the limit proves
    // nothing, while one that ran to its end proves that the board cannot be cleared.
    if (goal < 0) {
        if (graph.gaveUp) {
            result.gaveUp = true;
            result.problem = "the search gave up after " + std::to_string(graph.states.size()) + " board states";
            return result;
        }
        // The state with the fewest capybaras left, the earliest found on a tie. The graph holds
        // at least the start, so there is always one to point to.
        const auto best =
            std::min_element(graph.states.begin(), graph.states.end(),
                             [](const BoardPosition& a, const BoardPosition& b) { return a.Left() < b.Left(); });
        result.problem = "no sequence of taps and turns clears the board (" + std::to_string(graph.states.size()) +
                         " board states searched); at best capybaras " + StuckText(*best) + " stay";
        return result;
    }
    std::vector<Move> turns;
    const std::vector<int> path = PathTo(graph, goal);
    // Starts at 1 because no turn leads to the first state: for the path 0, 4, 9 the turns are
    // those stored with states 4 and 9.
    for (size_t k = 1; k < path.size(); ++k) turns.push_back(graph.parentTurn[static_cast<size_t>(path[k])]);
    result.solved = true;
    // Counts the repositioning turns alone; turns that run off the board appear in `moves` but not
    // here.
    result.turns = static_cast<int>(turns.size());
    result.moves = Replay(rules, from, turns);
    return result;
}

// Every position one gesture at a time; a dead end is one from which no won position is reachable.
ReachResult Explore(const BoardRules& rules, const SolverOptions& options) {
    ReachResult result;
    std::vector<StateKey> keys;
    std::vector<BoardPosition> states;
    std::vector<int> parent;
    std::vector<Move> via;
    std::unordered_map<StateKey, int, StateKeyHash> index;
    // Keeps every gesture as a (from, to) pair, also those leading to a known position, since the
    // backward pass must see all ways into a position.
    std::vector<std::pair<int, int>> edges;
    // Stores a position as it is, without the free leaves, so positions between two leaving
    // gestures count as well. Parent and move are those of the first arrival.
    auto add = [&](BoardPosition position, int from, const Move& move) {
        const StateKey key = Pack(position);
        const auto [it, fresh] = index.emplace(key, static_cast<int>(states.size()));
        if (fresh) {
            states.push_back(std::move(position));
            parent.push_back(from);
            via.push_back(move);
        }
        return it->second;
    };
    add(rules.Initial(), -1, {});
    for (size_t at = 0; at < states.size(); ++at) {
        // Returning here leaves out the dead-end count and `complete`, which tells the caller to
        // try ProveByReversal. A board with exactly `maxPositions` positions still completes.
        if (states.size() > options.maxPositions) {
            result.positions = options.maxPositions;
            return result;
        }
        // Copied because `add` may reallocate `states` during the loop.
        const BoardPosition state = states[at];
        for (const Move& move : rules.Moves(state)) {
            const int to = add(rules.Apply(state, move), static_cast<int>(at), move);
            edges.emplace_back(static_cast<int>(at), to);
        }
    }
    result.complete = true;
    result.positions = states.size();

    // Backwards from the won positions over the reversed edges.
    const size_t n = states.size();
    // Groups the edges by target without a list per position. The sources of position k end up in
    // `into` from start[k] up to, not including, start[k + 1]. The edges 0-1, 0-2 and 1-2 give
    // start = 0, 0, 1, 3 and into = 0, 0, 1, so position 2 is entered from 0 and 1.
    std::vector<int> start(n + 1, 0);
    for (const auto& [from, to] : edges) ++start[static_cast<size_t>(to) + 1];
    for (size_t k = 0; k < n; ++k) start[k + 1] += start[k];
    std::vector<int> into(edges.size());
    // A separate write cursor for each target, so that `start` keeps the group bounds for the walk
    // below.
    std::vector<int> fill(start.begin(), start.end() - 1);
    for (const auto& [from, to] : edges) into[static_cast<size_t>(fill[static_cast<size_t>(to)]++)] = from;
    std::vector<bool> winnable(n, false);
    std::deque<int> queue;
    for (size_t k = 0; k < n; ++k)
        if (BoardRules::IsWon(states[k])) {
            winnable[k] = true;
            queue.push_back(static_cast<int>(k));
        }
    while (!queue.empty()) {
        const int at = queue.front();
        queue.pop_front();
        for (int e = start[static_cast<size_t>(at)]; e < start[static_cast<size_t>(at) + 1]; ++e) {
            const int from = into[static_cast<size_t>(e)];
            // Skipping marked positions queues each one at most once, which ends the walk although
            // turns form cycles.
            if (winnable[static_cast<size_t>(from)]) continue;
            winnable[static_cast<size_t>(from)] = true;
            queue.push_back(from);
        }
    }
    for (size_t k = 0; k < n; ++k) {
        if (winnable[k]) continue;
        // Every dead end is counted, but the gestures are spelled out for the first alone.
        // Positions are numbered breadth first, so that one takes the fewest gestures to reach.
        if (result.deadEnds++ > 0) continue;
        std::vector<Move> moves;
        // The start position has no parent and adds no move, so `firstDeadEnd` stays empty when
        // the start itself cannot be won.
        for (int at = static_cast<int>(k); parent[static_cast<size_t>(at)] >= 0; at = parent[static_cast<size_t>(at)])
            moves.push_back(via[static_cast<size_t>(at)]);
        std::reverse(moves.begin(), moves.end());
        for (const Move& move : moves)
            result.firstDeadEnd += (result.firstDeadEnd.empty() ? "" : ", ") + FormatMove(move);
    }
    return result;
}

// Backward from the won states: the turns still needed from each state, -1 where none wins.
std::vector<int> TurnsToWin(const TurnGraph& graph) {
    // Reverses the edges and walks breadth first from all won states together, so the first count
    // a state receives is its smallest; -1 also marks a state as not yet visited.
    const size_t n = graph.states.size();
    std::vector<std::vector<int>> back(n);
    for (size_t from = 0; from < n; ++from)
        for (int to : graph.next[from]) back[static_cast<size_t>(to)].push_back(static_cast<int>(from));
    std::vector<int> toGoal(n, -1);
    std::deque<int> queue;
    for (size_t k = 0; k < n; ++k)
        if (BoardRules::IsWon(graph.states[k])) {
            toGoal[k] = 0;
            queue.push_back(static_cast<int>(k));
        }
    while (!queue.empty()) {
        const int at = queue.front();
        queue.pop_front();
        for (int from : back[static_cast<size_t>(at)]) {
            if (toGoal[static_cast<size_t>(from)] >= 0) continue;
            toGoal[static_cast<size_t>(from)] = toGoal[static_cast<size_t>(at)] + 1;
            queue.push_back(from);
        }
    }
    return toGoal;
}

// A turn can be turned back, and an escape only frees space and opens locks, so from a winnable
// position every gesture leads to a winnable one. What is checked here is that the rules keep
// their side of it on this board: every turn met is undone by the opposite turn, and every
// position after the free leaves can be won.
void ProveByReversal(const BoardRules& rules, const SolverOptions& options, ReachResult& result) {
    // Walks the whole graph instead of stopping at the first win, because the claim is about every
    // state in it.
    int goal = -1;
    const TurnGraph graph = WalkTurns(rules, rules.Initial(), true, options.maxStates, &goal);
    result.turnStates = graph.states.size();
    if (graph.gaveUp) {
        result.problem = "more than " + std::to_string(options.maxStates) + " positions after the free leaves";
        return;
    }
    const std::vector<int> toGoal = TurnsToWin(graph);
    for (size_t k = 0; k < graph.states.size(); ++k) {
        const BoardPosition& state = graph.states[k];
        if (toGoal[k] < 0) {
            result.problem = "a position after the free leaves cannot be won (capybaras " + StuckText(state) + " stay)";
            return;
        }
        for (const Move& move : rules.Moves(state)) {
            // Taps and running turns are passed over: they take a capybara off the board and have
            // no opposite gesture.
            if (!move.IsTurn() || move.runs) continue;
            // Asks the rules for the way back from the turned board. A clockwise turn from facing
            // 2 to 1, side -1, is asked back as a turn from facing 1 to 2 with side 1.
            if (!rules.MakeMove(rules.Apply(state, move), move.character, state.Facing(move.character), -move.side)) {
                result.problem = "the turn \"" + FormatMove(move) + "\" cannot be turned back";
                return;
            }
        }
    }
    // Reached only if no state failed either test.
    result.provenByReversal = true;
}

// Counts the states along one shortest solution where some turns keep to the fewest possible and
// others do not. Returns 0 as well when the board has no win or the walk gave up, since the
// distances would then be missing or unreliable.
int DecisionPoints(const BoardRules& rules, const SolverOptions& options) {
    int goal = -1;
    const TurnGraph graph = WalkTurns(rules, rules.Initial(), true, options.maxStates, &goal);
    if (goal < 0 || graph.gaveUp) return 0;
    const std::vector<int> toGoal = TurnsToWin(graph);
    int points = 0;
    const std::vector<int> path = PathTo(graph, goal);
    for (size_t k = 0; k + 1 < path.size(); ++k) {
        const std::vector<int>& choices = graph.next[static_cast<size_t>(path[k])];
        // A good turn leads to a state one turn nearer the win. With 3 turns needed and choices
        // that need 2, 2 and 4, two of three are good and the state counts; with 2 and 2 it does
        // not, as no choice is worse.
        const int need = toGoal[static_cast<size_t>(path[k])] - 1;
        const auto good = std::count_if(choices.begin(), choices.end(),
                                        [&](int to) { return toGoal[static_cast<size_t>(to)] == need; });
        if (choices.size() > 1 && static_cast<size_t>(good) < choices.size()) ++points;
    }
    return points;
}

// The share of random players who clear the board within their allowed gestures. All draw from one
// generator, so they play differently while the same seed repeats the whole run.
double RandomWins(const BoardRules& rules, unsigned seed) {
    std::mt19937 random(seed);
    int wins = 0;
    for (int player = 0; player < RANDOM_PLAYERS; ++player) {
        BoardPosition position = rules.Initial();
        for (int gesture = 0; gesture < RANDOM_PLAYER_GESTURES && !BoardRules::IsWon(position); ++gesture) {
            std::vector<Move> moves = rules.Moves(position);
            std::vector<Move> taps;
            for (const Move& m : moves)
                if (!m.IsTurn()) taps.push_back(m);
            // A random player taps whenever some tap is possible and picks among the turns only
            // when none is.
            const std::vector<Move>& pool = taps.empty() ? moves : taps;
            // No gesture left on a board that is not won: this player has lost.
            if (pool.empty()) break;
            position = rules.Apply(position, pool[std::uniform_int_distribution<size_t>(0, pool.size() - 1)(random)]);
        }
        wins += BoardRules::IsWon(position) ? 1 : 0;
    }
    return static_cast<double>(wins) / RANDOM_PLAYERS;
}

} // namespace

SolverResult SolveLevel(const LevelData& level, const SolverOptions& options) {
    if (const std::optional<std::string> refused = Refusal(level)) {
        SolverResult result;
        result.problem = *refused;
        return result;
    }
    const BoardRules rules(level);
    return Solve(rules, rules.Initial(), options);
}

SolverResult SolvePosition(const LevelData& level, const BoardPosition& position, const SolverOptions& options) {
    SolverResult result;
    if (const std::optional<std::string> refused = Refusal(level)) {
        result.problem = *refused;
        return result;
    }
    const BoardRules rules(level);
    // An empty text means that the position fits. It is checked before Solve, which reads facings
    // and locks by capybara index.
    if (const std::string wrong = rules.CheckPosition(position); !wrong.empty()) {
        result.problem = "the position does not fit the level: " + wrong;
        return result;
    }
    return Solve(rules, position, options);
}

// For a caller that already holds the rules: there is no record to check here, so only the
// position is tested.
SolverResult SolvePosition(const BoardRules& rules, const BoardPosition& position, const SolverOptions& options) {
    if (const std::string wrong = rules.CheckPosition(position); !wrong.empty()) {
        SolverResult result;
        result.problem = "the position does not fit the level: " + wrong;
        return result;
    }
    return Solve(rules, position, options);
}

ReachResult ExploreLevel(const LevelData& level, const SolverOptions& options) {
    if (const std::optional<std::string> refused = Refusal(level)) {
        ReachResult result;
        result.problem = *refused;
        return result;
    }
    const BoardRules rules(level);
    // Gesture by gesture first, since that gives an exact count of dead ends; the proof by
    // reversal is the fallback when there are too many positions.
    ReachResult result = Explore(rules, options);
    if (!result.complete) ProveByReversal(rules, options, result);
    return result;
}

double EmptyShare(const LevelData& level) {
    const BoardShape shape{level.width, level.height, level.isCenterHighest};
    int cells = 0;
    for (int32_t x = 0; x < shape.width; ++x) cells += ColumnCellCount(shape, x);
    // A locked cell and a stone take one cell each, a capybara its size, and an unknown id counts
    // as 0. With 40 cells, 2 locked, 1 stone and capybaras on 27, the share is 10 / 40 = 0.25. The
    // record is not checked here, hence the floor at 0 and the test for a board without cells.
    int taken = static_cast<int>(level.lockedCells.size() + level.stoneDatas.size());
    for (const CharacterData& c : level.characterDatas) taken += CharacterSize(c.id).value_or(0);
    return cells > 0 ? std::max(0.0, static_cast<double>(cells - taken) / cells) : 0.0;
}

LevelMeasures MeasureLevel(const LevelData& level, unsigned seed, const SolverOptions& options) {
    LevelMeasures measures;
    measures.solution = SolveLevel(level, options);
    measures.emptyShare = EmptyShare(level);
    // An unsolved level keeps its empty share and the reason in `solution`, and the other measures
    // stay at their defaults. This return also keeps a refused record away from the rules built
    // next.
    if (!measures.solution.solved) return measures;
    const BoardRules rules(level);
    measures.decisionPoints = DecisionPoints(rules, options);
    if (options.measureReach) {
        measures.reach = Explore(rules, options);
        if (!measures.reach.complete) ProveByReversal(rules, options, measures.reach);
    }
    if (options.measureRandomPlayers) measures.randomWins = RandomWins(rules, seed);
    return measures;
}

// Gives texts such as "tap 3" or "turn 3 to 150° clockwise (runs)", where 150° is facing 2; a turn
// the other way carries no word for its side.
std::string DescribeMove(const Move& move) {
    if (!move.IsTurn()) return "tap " + std::to_string(move.character);
    std::string text =
        "turn " + std::to_string(move.character) + " to " + std::to_string(DirectionAngle(move.facing)) + "°";
    if (move.side < 0) text += " clockwise";
    if (move.runs) text += " (runs)";
    return text;
}

std::string DescribeSolution(const std::vector<Move>& moves) {
    std::string text;
    for (const Move& move : moves) {
        if (!text.empty()) text += ", ";
        text += DescribeMove(move);
    }
    return text;
}

// One move a line in FormatMove's notation, with a line break after the last one too.
std::string ReplayText(const std::vector<Move>& moves) {
    std::string text;
    for (const Move& move : moves) text += FormatMove(move) + "\n";
    return text;
}

bool LevelCheckReport::Ok() const {
    return tableErrors.empty() &&
           std::all_of(levels.begin(), levels.end(), [](const LevelCheckEntry& e) { return e.Ok(); });
}

// Runs reading, solving and the reach proof in that order and stops at the first stage that fails;
// `solution` and `reach` stay unset for stages not run.
LevelCheckEntry CheckLevelText(std::string_view jsonText, const std::string& fileName, const SolverOptions& options,
                               bool proveReach) {
    LevelCheckEntry entry;
    entry.fileName = fileName;
    const LevelAssetResult parsed = ParseLevelAsset(jsonText, fileName);
    if (!parsed.Ok()) {
        entry.errors = parsed.errors;
        return entry;
    }
    entry.solution = SolveLevel(parsed.asset->levelData, options);
    if (!entry.solution->solved) {
        entry.errors.push_back(fileName + ": not solvable: " + entry.solution->problem);
        return entry;
    }
    if (!proveReach) return entry;
    entry.reach = ExploreLevel(parsed.asset->levelData, options);
    // An incomplete exploration is accepted if the reversal proof succeeded. Dead ends are looked
    // at after that, because they are counted only in a complete one.
    if (!entry.reach->complete && !entry.reach->provenByReversal) {
        entry.errors.push_back(fileName +
                               ": no proof that every reachable position can be won: " + entry.reach->problem);
    } else if (entry.reach->deadEnds > 0) {
        entry.errors.push_back(fileName + ": " + std::to_string(entry.reach->deadEnds) + " of " +
                               std::to_string(entry.reach->positions) +
                               " reachable positions cannot be won, the first after: " + entry.reach->firstDeadEnd);
    }
    return entry;
}

LevelCheckReport CheckResourceFolder(const std::string& resourcesDir, const SolverOptions& options) {
    LevelCheckReport report;
    // Each level adds exactly one entry, whether found or not, so entry i of the report is level i
    // + 1.
    for (int level = 1; level <= LEVEL_HAND_MADE_COUNT; ++level) {
        const std::string fileName = "Levels/" + std::to_string(level) + ".json";
        // Tested before reading, because ReadTextFile also returns none for a folder and the level
        // would be reported as missing.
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
    // The folder test again comes before the test for missing text, so that the message names the
    // real cause.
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
