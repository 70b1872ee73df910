#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace capy::app {

/// One command-line option of a program's table.
struct Option {
    /// "--store".
    std::string flag;
    /// What follows the flag in the usage line ("FILE", "WxH"); empty for a switch.
    std::string value;
    /// Takes the value (empty for a switch) and says what is wrong with it, or nothing.
    std::function<std::string(const std::string& value)> apply;
    /// May be given more than once: shown as "[--flag VALUE]...".
    bool repeats = false;
};

/// A word that is not an option, such as a script file; at most one is taken.
struct Operand {
    std::string name; // "SCRIPT"
    std::function<std::string(const std::string& word)> apply;
};

/// A program's options, parsed and shown from one table, so the usage line always lists what
/// is accepted.
struct CommandLine {
    std::string program;
    std::vector<Option> options;
    std::optional<Operand> operand;

    /// "usage: PROGRAM [--flag VALUE]... [OPERAND]".
    std::string Usage() const;
    /// Applies `args` (without the program's name) in order; stops at the first fault and
    /// returns it as one line (an unknown option, a missing or refused value, a word too many),
    /// empty when all were taken.
    std::string Parse(const std::vector<std::string>& args) const;
    /// The same for main's arguments.
    std::string Parse(int argc, const char* const* argv) const;
};

// Rows both programs share.
/// "--store FILE": the profile database.
Option StoreOption(std::string& path);
/// `flag` "WxH": a size with both sides from `minimum` to 16384.
Option SizeOption(const std::string& flag, int& width, int& height, int minimum);

} // namespace capy::app
