/*
 * Checks the command-line parser through a sample table of options whose handlers write into a
 * plain struct. Parse walks the words, hands the values to the handlers and returns an empty
 * string or a message, and the tests compare that message and the fields filled in. The usage line
 * is built from the same table, so the names, the value words, the repeat mark and the optional
 * operand are pinned along with the parsing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

using namespace capy;

namespace {

// Nothing resets these fields between parses, and folders only grows, so each parse that is
// checked starts with its own Parsed.
struct Parsed {
    std::string store;
    int width = 0, height = 0;
    bool editor = false;
    std::vector<std::string> folders;
    std::string script;
};

// The handlers keep a reference to p, so p must outlive the returned parser. A handler reports
// success with an empty string and a refusal with its message, which Parse passes on.
app::CommandLine Table(Parsed& p) {
    return {"prog",
            {app::StoreOption(p.store),
             app::SizeOption("--window", p.width, p.height, 64),
             {"--editor", "",
              [&p](const std::string&) {
                  // An empty value name makes the option a bare switch: it takes no following
                  // word, and the handler ignores its argument.
                  p.editor = true;
                  return std::string{};
              }},
             {"--resources", "DIR",
              [&p](const std::string& v) {
                  // A handler can refuse a value that the parser itself accepts; returning before
                  // push_back keeps the refused folder out of the list. The trailing true lets the
                  // option repeat, shown as "..." in the usage line.
                  if (v == "missing") return "no folder " + v;
                  p.folders.push_back(v);
                  return std::string{};
              },
              true}},
            app::Operand{"SCRIPT", [&p](const std::string& v) {
                             p.script = v;
                             return std::string{};
                         }}};
}

TEST(CommandLineTest, TheUsageLineShowsTheTable) {
    Parsed p;
    EXPECT_EQ(Table(p).Usage(), "usage: prog [--store FILE] [--window WxH] [--editor] [--resources DIR]... [SCRIPT]");
    app::CommandLine bare{"bare", {app::StoreOption(p.store)}, std::nullopt};
    EXPECT_EQ(bare.Usage(), "usage: bare [--store FILE]");
}

TEST(CommandLineTest, OptionsAreTakenInOrderAndTheFirstFaultIsNamed) {
    struct Case {
        std::vector<std::string> args;
        std::string error; // a part of the message; empty: parsed
    };
    // "540" lacks the height, while "32x960" has the right form but a width below the minimum of
    // 64 given in the table; both get the same message.
    const Case cases[] = {
        {{}, ""},
        {{"--store", "a.db", "--window", "540x960", "--editor", "--resources", "x", "--resources", "y", "run.txt"}, ""},
        {{"-"}, ""}, // standard input is a word, not an option
        {{"--store"}, "--store needs FILE"},
        {{"--window", "540"}, "--window needs WxH"},
        {{"--window", "32x960"}, "--window needs WxH"},
        {{"--resources", "missing"}, "no folder missing"},
        {{"--fast"}, "unknown option --fast"},
        {{"a.txt", "b.txt"}, "only one SCRIPT"},
    };
    for (const Case& c : cases) {
        Parsed p;
        const std::string error = Table(p).Parse(c.args);
        if (c.error.empty()) {
            EXPECT_EQ(error, "") << c.args.size();
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
    // The cases above look at messages only, so the stored values are checked here. Placing
    // --store after run.txt shows that options are still recognised once the operand has been
    // taken.
    Parsed p;
    ASSERT_EQ(
        Table(p).Parse({"--window", "540x960", "--resources", "x", "--resources", "y", "run.txt", "--store", "a.db"}),
        "");
    EXPECT_EQ(p.width, 540);
    EXPECT_EQ(p.height, 960);
    EXPECT_EQ(p.folders, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(p.script, "run.txt");
    EXPECT_EQ(p.store, "a.db");
    EXPECT_FALSE(p.editor);

    // With no operand in the table a bare word has nowhere to go and is refused as an argument,
    // not as an option.
    Parsed noOperand;
    app::CommandLine window{"capy", {app::StoreOption(noOperand.store)}, std::nullopt};
    EXPECT_EQ(window.Parse({"run.txt"}), "unknown argument run.txt");
}

} // namespace
