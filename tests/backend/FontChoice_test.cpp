// Text is drawn with fontconfig's DejaVu Sans when it works and otherwise with the copy shipped
// with the game, and the player's machine is told what was missing.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/backend/sdl/SdlFonts.h"

namespace capy::backend {
namespace {

namespace fs = std::filesystem;

// Serves both as the fallback and as the known good font in the cases; the truncated file is cut
// from it too.
const std::string SHIPPED = std::string(CAPY_GENERATED_DIR) + "/Fonts/DejaVuSans-Bold.ttf";

struct FontFiles : testing::Test {
    // The process id keeps test processes running at the same time out of each other's files.
    fs::path dir = fs::temp_directory_path() / ("capy-fonts-" + std::to_string(::getpid()));
    std::string truncated = (dir / "DejaVuSans.ttf").string();
    std::string empty = (dir / "Empty.ttf").string();
    // GoogleTest builds a new fixture for each test, so the files are written afresh every time.
    // SDL_ttf has to be initialised before it can open a font, and the destructor's TTF_Quit
    // balances this call.
    FontFiles() {
        TTF_Init();
        fs::create_directories(dir);
        std::ifstream in(SHIPPED, std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // What a disk that filled while the font was installed leaves: the start of the file.
        std::ofstream(truncated, std::ios::binary) << bytes.substr(0, bytes.size() / 3);
        std::ofstream(empty, std::ios::binary) << "";
    }
    ~FontFiles() override {
        fs::remove_all(dir);
        TTF_Quit();
    }
};

// The two faces are judged separately: a truncated regular font is replaced while a sound bold one
// stays, and the other way round. "gone.ttf" is never created, so it covers a path that was given
// but has no file behind it.
TEST_F(FontFiles, AMissingOrBrokenFontFallsBackToTheShippedOneAndSaysWhichWasBroken) {
    ASSERT_TRUE(fs::exists(SHIPPED));
    const struct {
        const char* name;
        std::string regular, bold;
        bool regularKept, boldKept;
    } cases[] = {
        {"both sound", SHIPPED, SHIPPED, true, true},
        {"none found", "", "", false, false},
        {"truncated regular", truncated, SHIPPED, false, true},
        {"empty bold", SHIPPED, empty, true, false},
        {"gone", (dir / "gone.ttf").string(), (dir / "gone.ttf").string(), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FontChoice chosen = ChooseFontFiles(c.regular, c.bold, SHIPPED);
        EXPECT_EQ(chosen.regular, c.regularKept ? c.regular : SHIPPED);
        EXPECT_EQ(chosen.bold, c.boldKept ? c.bold : SHIPPED);
        // A message appears exactly when at least one face was replaced.
        EXPECT_EQ(chosen.message.empty(), c.regularKept && c.boldKept) << chosen.message;
        // A regular font that was given but unusable must be named by its path; one that was not
        // given reads "none found".
        if (!c.regularKept) {
            EXPECT_NE(chosen.message.find(c.regular.empty() ? "none found" : c.regular), std::string::npos);
        }
        if (!chosen.message.empty()) {
            EXPECT_NE(chosen.message.find("shipped with the game, " + SHIPPED), std::string::npos);
        }
    }
}

// The truncated file also takes the fallback's place here, so no candidate is left and both paths
// must come back empty.
TEST_F(FontFiles, WithTheShippedFontBrokenTooNoFileIsUsedAndTheMessageSaysSo) {
    const FontChoice chosen = ChooseFontFiles(truncated, "", truncated);
    EXPECT_TRUE(chosen.regular.empty());
    EXPECT_TRUE(chosen.bold.empty());
    EXPECT_NE(chosen.message.find("text is not shown (install fonts-dejavu-core)"), std::string::npos) << chosen.message;
}

} // namespace
} // namespace capy::backend
