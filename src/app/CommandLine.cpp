/*
 * Matches argument words against a table of options and builds the usage line from that same
 * table. A row's callback receives the value and answers with an error text, empty meaning
 * success, which ends parsing as soon as it is not empty. Callbacks run as their words are met, so
 * options before a faulty one have already taken effect. The two row makers at the end capture the
 * caller's variables by reference, so those must outlive the table.
 */
#include "app/CommandLine.h"

#include "app/SimScript.h"

namespace capy::app {

std::string CommandLine::Usage() const {
    std::string s = "usage: " + program;
    for (const Option& o : options) {
        s += " [" + o.flag + (o.value.empty() ? "" : " " + o.value) + "]";
        if (o.repeats) s += "...";
    }
    if (operand) s += " [" + operand->name + "]";
    return s;
}

std::string CommandLine::Parse(const std::vector<std::string>& args) const {
    bool operandTaken = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const Option* option = nullptr;
        // The scan runs to the end, so of two rows with the same flag the later one wins.
        for (const Option& o : options)
            if (o.flag == arg) option = &o;
        if (option) {
            std::string value;
            if (!option->value.empty()) {
                if (i + 1 >= args.size()) return arg + " needs " + option->value;
                // The next word is taken as it stands, even with a leading dash: "--store --x"
                // stores "--x". Advancing i keeps the loop from parsing it again.
                value = args[++i];
            }
            if (std::string err = option->apply(value); !err.empty()) return err;
            continue;
        }
        // A lone "-" is a word (standard input), not an option.
        if (!arg.empty() && arg[0] == '-' && arg != "-") return "unknown option " + arg;
        if (!operand) return "unknown argument " + arg;
        if (operandTaken) return "only one " + operand->name;
        if (std::string err = operand->apply(arg); !err.empty()) return err;
        operandTaken = true;
    }
    return {};
}

std::string CommandLine::Parse(int argc, const char* const* argv) const {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return Parse(args);
}

Option StoreOption(std::string& path) {
    return {"--store", "FILE", [&path](const std::string& v) {
                path = v;
                return std::string{};
            }};
}

Option SizeOption(const std::string& flag, int& width, int& height, int minimum) {
    return {flag, "WxH", [flag, &width, &height, minimum](const std::string& v) {
                return sim::ParseSize(v, width, height, minimum)
                           ? std::string{}
                           : flag + " needs WxH, each side " + std::to_string(minimum) + " to 16384: " + v;
            }};
}

} // namespace capy::app
