/*
 * Plays one level twice, started at the final screen size and resized into it, and wants the same
 * output and the same picture from both. The scripts must spend equal numbers of frames before the
 * shared probe, because whole states are compared and these carry the frame number. The second
 * test gives the resize command faulty arguments, each of which must stop the run with a message
 * of its own.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "SimGame.h"

using namespace sim;

namespace {

// Binary mode leaves the picture's bytes as they are on disk. A file that cannot be opened reads
// as an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SimResizeTest, AResizeDuringALevelFitsEverythingAsAStartAtThatSizeWould) {
    // The same level opened straight on the final screen, and opened on another one that is
    // resized (one frame, as the first run's `frames 1`) before anything else: camera, canvas,
    // safe-area panels, the edges a run leaves by and the picture must all come out the same.
    struct Case {
        const char* what;
        const char* from;
        int width, height;
        const char* safeArea; // empty: all of the screen
    };
    // The notch case leaves unequal margins, 60 on one side and 2340 - 60 - 2180 = 100 on the
    // other, so a safe area applied upside down would show.
    const Case cases[] = {
        {"narrower, with a notch", "1080x1920", 1080, 2340, "0,60,1080,2180"},
        {"wider", "1080x2340", 1200, 1920, ""},
        {"back to the reference", "720x1600", 1080, 1920, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string size = std::to_string(c.width) + " " + std::to_string(c.height);
        // An empty safe area adds no third word, so resize then gets the size alone.
        const std::string safe = *c.safeArea ? std::string(" ") + c.safeArea : "";
        // Capybara 0 runs up off the board when tapped; capybara 1 keeps the level going.
        const json level = Level(5, 5, true, {{"Character2", 2, 2, 2, 3}, {"Character2", 0, 0, 0, 1}});
        // The probe prints four lines: a state, the canvas, the safe-area panel and a last state.
        // The screenshot and the tap print nothing, and the tap comes after the picture so that
        // the run does not show in it.
        auto probe = [](const std::string& shot) {
            return "state\ninspect GameCanvas/Canvas\ninspect GameCanvas/Canvas/Screens/IngameMenu/Content/SafeArea\n"
                   "screenshot " +
                   shot + "\ntap 0\nadvance 3\nstate\n";
        };

        Game direct;
        direct.resources.WriteJson("Levels/2.json", level);
        const std::string directShot = (direct.store.dir / "direct.png").string();
        const std::string directArgs = " --screen " + std::to_string(c.width) + "x" + std::to_string(c.height) +
                                       (*c.safeArea ? std::string(" --safe-area ") + c.safeArea : "");
        SimRun a = SimRun::Run(OpenAt(2) + "frames 1\n" + probe(directShot), direct.args() + directArgs);

        Game resized;
        resized.resources.WriteJson("Levels/2.json", level);
        const std::string resizedShot = (resized.store.dir / "resized.png").string();
        // The command line gives this run only its old size; the final one comes from the resize
        // line.
        SimRun b = SimRun::Run(OpenAt(2) + "resize " + size + safe + "\n" + probe(resizedShot),
                               resized.args() + " --screen " + c.from);

        ASSERT_EQ(a.status, 0) << a.raw;
        ASSERT_EQ(b.status, 0) << b.raw;
        ASSERT_EQ(a.lines.size(), 4u);
        ASSERT_EQ(b.lines.size(), 4u);
        // The parts are compared before the whole first state, so a failure names the camera, the
        // canvas or the panel and not just a long state.
        EXPECT_EQ(a.lines[0]["camera"], b.lines[0]["camera"]);
        EXPECT_EQ(a.lines[1], b.lines[1]) << "the canvas and its scaler";
        EXPECT_EQ(a.lines[2], b.lines[2]) << "the HUD's safe-area panel";
        EXPECT_EQ(a.lines[0], b.lines[0]);
        // Without this check, two boards on which the capybara never left would also be equal.
        EXPECT_EQ(a.lines[3]["board"]["characters"][0]["hasEscape"], true);
        EXPECT_EQ(a.lines[3]["board"], b.lines[3]["board"]) << "the run leaves by the new screen's edge";
        // The comparison is made inside EXPECT_TRUE so that a failure does not print two binary
        // pictures, as EXPECT_EQ would.
        EXPECT_TRUE(ReadFile(directShot) == ReadFile(resizedShot)) << "the pictures differ";
    }
}

TEST(SimResizeTest, ResizeTakesASizeAndASafeAreaAndIsCheckedFirst) {
    struct Case {
        const char* line;
        const char* error;
    };
    // In order: too few words, too many, a width that is too small, a height that is no number, an
    // area of three numbers, and an area with no width.
    const Case cases[] = {
        {"resize 1080", "usage: resize W H [X,Y,W,H]"},
        {"resize 1080 2340 0,0,1080,2340 9", "usage: resize W H [X,Y,W,H]"},
        {"resize 8 2340", "not a screen size"},
        {"resize 1080 tall", "not a screen size"},
        {"resize 1080 2340 0,0,1080", "not a safe area"},
        {"resize 1080 2340 0,0,0,2340", "not a safe area"},
    };
    for (const Case& c : cases) {
        TempStore store;
        // The state after the bad line prints nothing if the run stops there, which leaves the
        // error as the only line.
        SimRun r = SimRun::Run(std::string("start\nframes 1\n") + c.line + "\nstate\n", store.args() + " --scene game");
        EXPECT_EQ(r.status, 2) << c.line;
        ASSERT_EQ(r.lines.size(), 1u) << c.line << r.raw;
        EXPECT_NE(r.lines[0].value("error", "").find(c.error), std::string::npos) << c.line << ": " << r.raw;
    }
}

} // namespace
