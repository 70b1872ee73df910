#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace capy {

/// One gesture of the player as data: which capybara, the facing it is let go on, the way round
/// it was turned and whether it runs off. A tap is a move that keeps the facing (`side` 0); it
/// runs when the way ahead is free and bumps the blocker otherwise.
struct Move {
    int character = 0;
    /// Facing 0..5 for 30°, 90°, .., 330° (the grid directions).
    int facing = 0;
    /// +1 counter-clockwise, -1 clockwise, 0 for no turn.
    int side = 0;
    /// Let go on a free way: the capybara leaves the board.
    bool runs = false;

    bool IsTurn() const { return side != 0; }
    bool operator==(const Move&) const = default;
};

/// A move as one line of a replay: "tap 3", "turn 1 150" (counter-clockwise), "turn 1 150 cw";
/// " runs" is appended when the capybara leaves.
std::string FormatMove(const Move& move);

/// Reads a line written by FormatMove. A tap's facing is not in the text: it is -1 and the rules
/// fill it in from the position. None, with `error` set, for anything else.
std::optional<Move> ParseMove(std::string_view line, std::string* error = nullptr);

/// Reads a replay: one move a line, blank lines and "#" comments skipped. None, with `error`
/// naming the line, when a line is not a move.
std::optional<std::vector<Move>> ParseReplay(std::string_view text, std::string* error = nullptr);

} // namespace capy
