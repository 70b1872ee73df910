#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace capy::sim {

/// One line of a headless script, split into words. The driver checks the words against its
/// table of verbs before anything runs, so a malformed line changes nothing.
struct Command {
    std::string verb;              // "kv", "start", "frames", ...
    std::vector<std::string> args; // the words after the verb
    int line = 0;
};

/// Splits one script line into words; nothing for a blank or comment line. `#` starts a
/// comment, except in the text of `type PATH TEXT` and `kv set KEY text VALUE`, which runs to
/// the end of the line with its spaces.
std::optional<Command> SplitLine(const std::string& text, int lineNumber);

/// Number parsing that refuses trailing junk, for the checks above and the executor.
std::optional<long long> ParseInt(const std::string& s);
std::optional<double> ParseNumber(const std::string& s);
/// An integer that fits the 32-bit int the game stores and counts with.
std::optional<int> ParseInt32(const std::string& s);
/// A number that a float holds without turning infinite.
std::optional<float> ParseFloat(const std::string& s);
/// A "WxH" size with both sides in [minimum, 16384].
bool ParseSize(const std::string& s, int& w, int& h, int minimum);
/// An "X,Y,W,H" rectangle with a positive width and height.
bool ParseRect(const std::string& s, Rect& r);

} // namespace capy::sim
