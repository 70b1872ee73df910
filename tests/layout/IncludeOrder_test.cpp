/*
 * Checks that the includes under src/ follow a one-way layer order, and that the checker itself
 * can be relied on to notice breaches. One order and one set of header rules serve both tests: the
 * first applies them to the real sources, the second to small throwaway trees with a known result.
 * Violations come back as a list, which is turned into text for the failure message.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "IncludeOrder.h"

namespace capy::test {
namespace {

namespace fs = std::filesystem;

// Dependencies run one way: each folder includes only those before it.
const LayerOrder GAME_ORDER = {"engine", "engine/backend", "platform", "profile", "util", "board", "flow",
                               "ui",     "menus",          "editor",   "app"};

// The libraries the engine and the platform adapt stay inside them.
const std::vector<HeaderRule> GAME_HEADERS = {
    {"SDL", {"engine/backend"}},        {"cairo", {"engine/backend"}}, {"librsvg", {"engine/backend"}},
    {"fontconfig", {"engine/backend"}}, {"box2d", {"engine"}},         {"sqlite3", {"platform"}},
};

// Gives one line per violation, such as "  src/board/Grid.cpp:3:" followed by the include and the
// reason. The src/ prefix is added here because the checker's paths are relative to its root. An
// empty list gives an empty string.
std::string Describe(const std::vector<IncludeViolation>& found) {
    std::ostringstream text;
    for (const IncludeViolation& v : found)
        text << "  src/" << v.file << ':' << v.line << ": " << v.include << " " << v.why << '\n';
    return text.str();
}

TEST(IncludeOrderTest, EveryIncludeUnderSrcRunsDownTheLayers) {
    // A missing src folder makes the directory iterator throw, so a wrong path fails the test
    // instead of passing with nothing checked.
    const std::vector<IncludeViolation> found =
        CheckIncludes(fs::path(CAPY_SOURCE_DIR) / "src", GAME_ORDER, GAME_HEADERS);
    EXPECT_TRUE(found.empty()) << found.size() << " include(s) against the layer order:\n" << Describe(found);
}

/// A throwaway source tree, to show the checker catches what it must.
class FixtureTree {
public:
    // The process id keeps test processes running at once apart. Trees within one process share
    // the same path, so only one may be alive at a time; the removal clears what an earlier
    // process with the same id left.
    FixtureTree() : root_(fs::temp_directory_path() / ("capy_layout_" + std::to_string(::getpid()))) {
        fs::remove_all(root_);
    }
    ~FixtureTree() { fs::remove_all(root_); }
    void Write(const std::string& file, const std::string& text) {
        fs::create_directories((root_ / file).parent_path());
        std::ofstream(root_ / file) << text;
    }
    const fs::path& root() const { return root_; }

private:
    fs::path root_;
};

TEST(IncludeOrderTest, TheCheckerNamesTheFileAndTheIncludeThatRunUp) {
    struct Case {
        const char* name;
        const char* file;
        const char* text;
        bool reported; // exactly one violation, in `file`
        int line;      // its line and include; 0 and "" for a whole file
        const char* include;
    };
    // The relative case resolves to util/../flow/LevelController.h, which normalizes to
    // flow/LevelController.h. flow has rank 6 and util rank 4, so it runs up. A plain "Cell.h" is
    // found beside Grid.cpp and stays within board.
    const Case cases[] = {
        {"downward and sideways includes pass", "board/Grid.cpp",
         "#include \"board/Grid.h\"\n#include \"Cell.h\"\n#include \"util/Singleton.h\"\n#include <vector>\n", false, 0,
         ""},
        {"a planted upward include", "board/Grid.cpp",
         "#include \"board/Grid.h\"\n\n#include \"flow/LevelController.h\"\n", true, 3, "\"flow/LevelController.h\""},
        {"an upward include written relative to the file", "util/Sound.cpp", "#include \"../flow/LevelController.h\"\n",
         true, 1, "\"../flow/LevelController.h\""},
        {"the engine does not reach into its backends", "engine/Engine.cpp",
         "#  include \"engine/backend/sdl/Win.h\"\n", true, 1, "\"engine/backend/sdl/Win.h\""},
        {"a header of a folder outside the order", "menus/Win.cpp", "#include \"tools/Gen.h\"\n", true, 1,
         "\"tools/Gen.h\""},
        {"SDL outside the backends", "util/Fps.cpp", "#include <SDL.h>\n", true, 1, "<SDL.h>"},
        {"SQLite outside the platform", "profile/Store.cpp", "#include <sqlite3.h>\n", true, 1, "<sqlite3.h>"},
        {"a folder with no place in the order", "gizmo/Thing.h", "#pragma once\n", true, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureTree tree;
        // These files obey the order and the header rules themselves, SDL and SQLite included, so
        // a violation can only come from the case's own file. They also give the includes written
        // relative to a file something to resolve to.
        tree.Write("board/Cell.h", "#pragma once\n");
        tree.Write("board/Grid.h", "#pragma once\n#include \"engine/Component.h\"\n");
        tree.Write("engine/Component.h", "#pragma once\n");
        tree.Write("engine/backend/sdl/Win.h", "#pragma once\n#include <SDL.h>\n#include \"engine/Component.h\"\n");
        tree.Write("flow/LevelController.h", "#pragma once\n#include \"board/Grid.h\"\n");
        tree.Write("platform/Sqlite.cpp", "#include <sqlite3.h>\n");
        tree.Write("util/Singleton.h", "#pragma once\n");
        tree.Write(c.file, c.text);

        const std::vector<IncludeViolation> found = CheckIncludes(tree.root(), GAME_ORDER, GAME_HEADERS);
        if (!c.reported) {
            EXPECT_TRUE(found.empty()) << Describe(found);
            continue;
        }
        // Stops this test before found[0] is read from an empty list, and rejects a second,
        // unexpected report.
        ASSERT_EQ(found.size(), 1u) << Describe(found);
        EXPECT_EQ(found[0].file, c.file);
        EXPECT_EQ(found[0].line, c.line);
        EXPECT_EQ(found[0].include, c.include);
        EXPECT_FALSE(found[0].why.empty());
    }
}

} // namespace
} // namespace capy::test
