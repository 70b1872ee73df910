#pragma once
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/Math.h"

namespace capy::sim {

/// One parsed line of a headless script. A line is parsed whole before anything runs, so a
/// malformed line changes nothing.
struct Command {
    std::string verb;               // "kv", "start", "frames", ...
    std::vector<std::string> args;  // the words after the verb, checked for their kind
    int line = 0;
};

struct ParseResult {
    std::optional<Command> command;  // empty for a blank or comment line
    std::string error;               // non-empty when the line is malformed
};

/// Parses one script line (`#` starts a comment).
ParseResult ParseLine(const std::string& text, int lineNumber);

/// Number parsing that refuses trailing junk, for the checks above and the executor.
std::optional<long long> ParseInt(const std::string& s);
std::optional<double> ParseNumber(const std::string& s);
/// A "WxH" size with both sides in [minimum, 16384].
bool ParseSize(const std::string& s, int& w, int& h, int minimum);
/// An "X,Y,W,H" rectangle with a positive width and height.
bool ParseRect(const std::string& s, Rect& r);

} // namespace capy::sim
