/*
 * Converts player moves to replay text and back. ParseReplay cuts the text into lines, drops
 * comments and hands what is left to ParseMove, which splits it with Words, reads numbers with
 * ToInt and reports trouble through Fail. FormatMove goes the other way and writes the form
 * ParseMove accepts. Nothing is kept between calls; a failure is an empty optional, with a reason
 * when the caller passed a place for it.
 */
#include "board/Move.h"

#include <charconv>
#include <sstream>

#include "board/HexGeometry.h"

namespace capy {

namespace {

// The whole word has to be consumed, so "3x" and "" fail, as does a number too large for int. A
// minus sign is accepted, which is why ParseMove checks index signs itself.
std::optional<int> ToInt(std::string_view word) {
    int value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

// The words are views into `line`, so they are usable only while its characters live.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) ++at;
        size_t end = at;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
        // Blanks at the end of a line leave `at` and `end` both at its size; the test keeps that
        // from becoming an empty word.
        if (end > at) words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

// Returns the empty result itself so that ParseMove can report and leave in one statement.
std::optional<Move> Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return std::nullopt;
}

} // namespace

// Character 1, facing 2, side -1 with `runs` gives "turn 1 150 cw runs". Counter-clockwise is the
// unwritten default, and a tap is written without its facing or `runs`.
std::string FormatMove(const Move& move) {
    std::string text;
    if (!move.IsTurn()) {
        text = "tap " + std::to_string(move.character);
    } else {
        text = "turn " + std::to_string(move.character) + " " + std::to_string(DirectionAngle(move.facing));
        if (move.side < 0) text += " cw";
    }
    if (move.runs && move.IsTurn()) text += " runs";
    return text;
}

std::optional<Move> ParseMove(std::string_view line, std::string* error) {
    const std::vector<std::string_view> words = Words(line);
    if (words.empty()) return Fail(error, "empty move");
    Move move;
    if (words[0] == "tap") {
        if (words.size() != 2) return Fail(error, "a tap is \"tap I\"");
        const std::optional<int> index = ToInt(words[1]);
        if (!index || *index < 0) return Fail(error, "not a capybara index: " + std::string(words[1]));
        move.character = *index;
        move.facing = -1;
        return move;
    }
    if (words[0] != "turn") return Fail(error, "a move starts with \"tap\" or \"turn\": " + std::string(line));
    if (words.size() < 3 || words.size() > 5) return Fail(error, "a turn is \"turn I DEG [cw|ccw] [runs]\"");
    const std::optional<int> index = ToInt(words[1]);
    if (!index || *index < 0) return Fail(error, "not a capybara index: " + std::string(words[1]));
    const std::optional<int> degrees = ToInt(words[2]);
    // An angle that is no number skips the lookup and fails below with the same message as one off
    // the grid.
    const std::optional<int> facing = degrees ? DirectionOfAngle(*degrees) : std::nullopt;
    if (!facing) return Fail(error, "not a grid facing (30, 90, .., 330): " + std::string(words[2]));
    move.character = *index;
    move.facing = *facing;
    move.side = 1;
    // The optional words may come in either order: "runs cw" reads the same as "cw runs".
    for (size_t k = 3; k < words.size(); ++k) {
        if (words[k] == "cw") move.side = -1;
        else if (words[k] == "ccw") move.side = 1;
        else if (words[k] == "runs") move.runs = true;
        else return Fail(error, "unknown word in a turn: " + std::string(words[k]));
    }
    return move;
}

std::optional<std::vector<Move>> ParseReplay(std::string_view text, std::string* error) {
    std::vector<Move> moves;
    int number = 0;
    size_t at = 0;
    while (at <= text.size()) {
        // Without another newline `find` gives npos, the largest size_t, so the minimum ends the
        // last line at the end of the text.
        const size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++number;
        // Cut before parsing, so a comment may also follow a move, as in "tap 3 # note".
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        if (Words(line).empty()) {
            if (end == text.size()) break;
            continue;
        }
        std::string why;
        const std::optional<Move> move = ParseMove(line, &why);
        if (!move) {
            if (error) *error = "line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        }
        moves.push_back(*move);
        if (end == text.size()) break;
    }
    // Text without a move gives an empty list, which is a success and not the empty optional.
    return moves;
}

} // namespace capy
