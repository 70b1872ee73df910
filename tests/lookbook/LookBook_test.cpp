// The look-book: capy-sim pictures of the loading scene, the tutorial and a sample board that
// carries every capybara size and marker, on a 9:16 screen and on a taller one with a notch.
// The same scripts make the pictures for looking at (tools/lookbook.sh).
#include <gtest/gtest.h>

#include <cairo/cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../sim/SimGame.h" // SimRun, TempStore, States, ResourceOverlay::ReadReal

using nlohmann::json;

namespace {

struct Screen {
    std::string name;
    int width, height;
    float safeBottom, safeTop; // insets in pixels
    std::string args() const {
        std::string a = "--screen " + std::to_string(width) + "x" + std::to_string(height);
        if (safeBottom > 0 || safeTop > 0)
            a += " --safe-area 0," + std::to_string(static_cast<int>(safeBottom)) + "," + std::to_string(width) + "," +
                 std::to_string(static_cast<int>(height - safeBottom - safeTop));
        return a;
    }
};

void PrintTo(const Screen& screen, std::ostream* os) { *os << screen.name; }

const Screen REFERENCE{"1080x1920", 1080, 1920, 0, 0};
const Screen TALL{"1080x2340", 1080, 2340, 102, 102};

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgb; // row by row from the top
    std::uint32_t At(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
};

Picture ReadPng(const std::string& path) {
    Picture p;
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(s);
        p.width = cairo_image_surface_get_width(s);
        p.height = cairo_image_surface_get_height(s);
        const int stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        p.rgb.reserve(static_cast<std::size_t>(p.width) * p.height);
        for (int y = 0; y < p.height; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
            for (int x = 0; x < p.width; ++x) p.rgb.push_back(row[x] & 0xFFFFFF);
        }
    }
    cairo_surface_destroy(s);
    return p;
}

std::size_t DistinctColours(const Picture& p) {
    std::vector<bool> seen(1u << 24);
    std::size_t n = 0;
    for (std::uint32_t c : p.rgb)
        if (!seen[c]) {
            seen[c] = true;
            ++n;
        }
    return n;
}

// Share of the picture taken by its most common colour (to 4 bits a channel, so that a flat
// fill with a faint gradient still counts as one colour).
double DominantShare(const Picture& p) {
    std::vector<std::size_t> bins(4096);
    for (std::uint32_t c : p.rgb) ++bins[((c >> 12) & 0xF00) | ((c >> 8) & 0xF0) | ((c >> 4) & 0xF)];
    return static_cast<double>(*std::max_element(bins.begin(), bins.end())) / static_cast<double>(p.rgb.size());
}

bool Near(std::uint32_t a, std::uint32_t b) {
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 8) return false;
    return true;
}

// Share of the reference picture's pixels that the tall picture does not repeat when it is laid
// over the reference row for row from `top` (`stretch` false) or squeezed to the reference's
// height (`stretch` true).
double ShareChanged(const Picture& reference, const Picture& tall, bool stretch) {
    const int top = (tall.height - reference.height) / 2;
    std::size_t changed = 0;
    for (int y = 0; y < reference.height; ++y) {
        const int row = stretch ? y * tall.height / reference.height : top + y;
        for (int x = 0; x < reference.width; ++x) changed += !Near(reference.At(x, y), tall.At(x, row));
    }
    return static_cast<double>(changed) / static_cast<double>(reference.rgb.size());
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The script with its pictures written into `folder`.
std::string WithPictureFolder(const std::string& script, const std::filesystem::path& folder) {
    std::istringstream in(script);
    std::string out, line;
    while (std::getline(in, line)) {
        if (line.rfind("screenshot ", 0) == 0) line = "screenshot " + (folder / line.substr(11)).string();
        out += line + "\n";
    }
    return out;
}

// One screen's pictures and the `state` answer taken right after each, by picture name.
struct Book {
    TempStore store; // also holds the pictures
    std::map<std::string, Picture> pictures;
    std::map<std::string, json> states;
    std::map<std::string, json> inspected; // by object path
    std::vector<json> retries;             // the loading scene's retry button, each time inspected
    std::vector<std::string> errors;

    /// The popups' script on the look-book's popup scene.
    struct Popups {};
    Book(const Screen& screen, Popups) {
        Run("popups.sim", screen.args() + " --resources " + std::string(CAPY_RESOURCES_DIR) +
                              "/LookBook/Popups --resources " + CAPY_RESOURCES_DIR + " --scene game");
    }

    /// The board alone, or (`whole`) the start-up (a normal one and a stalled one), the board,
    /// the sizes board and the booster popups.
    explicit Book(const Screen& screen, bool whole = true) {
        if (whole) {
            Run("startup.sim", screen.args() + " " + LookBookResources());
            Run("stalled.sim",
                screen.args() + " --resources " + StalledStart().string() + " --resources " + CAPY_RESOURCES_DIR);
        }
        Run("board.sim", screen.args() + " " + LookBookResources() + " --scene game");
        if (whole)
            for (const char* popups :
                 {"sizes.sim", "boosters.sim", "introductions.sim", "element.sim", "hard.sim", "help.sim", "relaxed.sim",
                  "win.sim"})
                Run(popups, screen.args() + " " + LookBookResources() + " --scene game");
    }

    /// One game-scene script on the look-book board folder.
    struct Script {
        const char* name;
    };
    Book(const Screen& screen, Script script) {
        Run(script.name, screen.args() + " " + LookBookResources() + " --scene game");
    }

private:
    static std::string LookBookResources() {
        return "--resources " + std::string(CAPY_RESOURCES_DIR) + "/LookBook --resources " + CAPY_RESOURCES_DIR;
    }

    // The loading scene without its loader, as when the analytics service never answers.
    std::filesystem::path StalledStart() const {
        const auto folder = store.dir / "stalled";
        std::filesystem::create_directories(folder / "Scenes");
        json scene = ResourceOverlay::ReadReal("Scenes/Loading.json");
        json roots = json::array();
        for (const json& root : scene["roots"])
            if (root["name"] != "LoadingManager") roots.push_back(root);
        scene["roots"] = roots;
        std::ofstream(folder / "Scenes" / "Loading.json") << scene.dump();
        return folder;
    }

    void Run(const std::string& scriptName, const std::string& args) {
        const auto folder = store.dir / "pictures";
        std::filesystem::create_directories(folder);
        const std::string script = ReadFile(std::filesystem::path(CAPY_TEST_DATA_DIR) / scriptName);
        std::vector<std::string> names;
        std::istringstream in(script);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("screenshot ", 0) == 0) names.push_back(line.substr(11));
        std::filesystem::remove(store.path());
        SimRun r = SimRun::Run(WithPictureFolder(script, folder), store.args() + " " + args);
        if (r.status != 0)
            errors.push_back(scriptName + " ended with status " + std::to_string(r.status) + ", last answer: " +
                             (r.lines.empty() ? std::string("none") : r.lines.back().dump().substr(0, 300)));
        for (const json& i : sim::Inspections(r)) {
            inspected[i["path"].get<std::string>()] = i;
            if (i["path"].get<std::string>().ends_with("/RetryBtn")) retries.push_back(i);
        }
        std::vector<json> answers = sim::States(r);
        for (std::size_t i = 0; i < names.size(); ++i) {
            pictures[names[i]] = ReadPng((folder / names[i]).string());
            if (i < answers.size()) states[names[i]] = answers[i];
        }
    }
};

const std::array<const char*, 31> PICTURES = {
    "loading_wait.png",  "loading_bar.png",   "loading_retry.png", "tutorial.png",     "home.png",
    "board.png",         "bump.png",          "key.png",           "drag.png",         "wings.png",
    "refuse_locked.png", "refuse_anchor.png", "sizes.png",         "buy.png",          "using.png",
    "intro_freeze.png",  "hand.png",          "intro_wings.png",   "element.png",      "superhard.png",
    "hint.png",          "refuse_tap.png",    "refuse_turn.png",   "path_blocked.png", "crouch.png",
    "freeze.png",        "relaxed.png",       "settings_relaxed.png", "win_coins.png",  "win.png",
    "tutorial_drag.png"};

class LookBookTest : public ::testing::TestWithParam<Screen> {};

TEST_P(LookBookTest, EveryPictureIsAFullScreenOfDetailShowingWhatItNames) {
    const Screen& screen = GetParam();
    const Book book(screen);
    ASSERT_TRUE(book.errors.empty()) << book.errors.front();

    for (const char* name : PICTURES) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(book.pictures.count(name) && book.states.count(name));
        const Picture& p = book.pictures.at(name);
        ASSERT_EQ(p.width, screen.width);
        ASSERT_EQ(p.height, screen.height);
        EXPECT_GT(DistinctColours(p), 1000u);
        EXPECT_LT(DominantShare(p), 0.6);
    }

    auto state = [&](const char* name) -> const json& { return book.states.at(name); };
    EXPECT_EQ(state("loading_wait.png")["scene"], "Loading");
    EXPECT_EQ(state("loading_bar.png")["scene"], "Loading");
    EXPECT_EQ(state("tutorial.png")["game"]["level"], 1);
    EXPECT_EQ(state("tutorial.png")["tutorial"]["active"], true);
    EXPECT_EQ(state("home.png")["screens"]["MainMenu"]["active"], true);

    // The retry button waits for a start that looks stalled: hidden through a normal start and
    // four seconds into a stalled one, shown after eight.
    auto retryShown = [&](std::size_t answer) { return book.retries.at(answer)["active"].get<bool>(); };
    ASSERT_EQ(book.retries.size(), 3u);
    EXPECT_FALSE(retryShown(0)); // the normal start, one second in
    EXPECT_FALSE(retryShown(1)); // the stalled start at four seconds
    EXPECT_TRUE(retryShown(2));  // and at nine
    EXPECT_EQ(state("loading_retry.png")["scene"], "Loading");

    // The sample board reached the board whole: every size, three key and lock pairs, the anchor.
    const json& board = state("board.png")["board"];
    ASSERT_EQ(board["characters"].size(), 10u);
    std::map<int, int> sizes;
    int keys = 0, locks = 0, anchors = 0;
    for (const json& c : board["characters"]) {
        ++sizes[c["size"].get<int>()];
        keys += c["hasKey"].get<bool>();
        locks += c["hasLocked"].get<bool>();
        anchors += c["isLockDirection"].get<bool>();
    }
    EXPECT_EQ(sizes.size(), 4u);
    EXPECT_EQ(keys, 3);
    EXPECT_EQ(locks, 3);
    EXPECT_EQ(anchors, 1);
    EXPECT_EQ(board["stones"].size(), 2u);
    int lockedCells = 0;
    for (const json& cell : board["cells"]) lockedCells += cell["hasLocked"].get<bool>();
    EXPECT_EQ(lockedCells, 2);

    EXPECT_EQ(state("bump.png")["board"]["characters"][4]["animation"], "collided");
    EXPECT_EQ(state("key.png")["board"]["characters"][0]["running"], true);
    EXPECT_EQ(state("key.png")["board"]["characters"][1]["hasLocked"], true); // the key is on its way
    const json& drag = state("drag.png");
    EXPECT_EQ(drag["board"]["characters"][1]["hasLocked"], false);
    EXPECT_EQ(drag["controller"]["characterSelected"], 7);
    EXPECT_NEAR(drag["board"]["characters"][7]["rotation"].get<double>(), 150, 0.5);
    bool marked = false;
    for (const json& cell : drag["board"]["cells"]) marked |= cell["canPlace"].get<bool>();
    EXPECT_TRUE(marked);
    EXPECT_EQ(state("wings.png")["board"]["characters"][9]["running"], true);

    // A pressed locked capybara and a dragged anchored one only shake their heads.
    const json& locked = state("refuse_locked.png")["board"]["characters"][2];
    EXPECT_EQ(locked["hasLocked"], true);
    EXPECT_EQ(locked["running"], false);
    const json& anchored = state("refuse_anchor.png");
    EXPECT_EQ(anchored["controller"]["characterSelected"], 6);
    EXPECT_NEAR(anchored["board"]["characters"][6]["rotation"].get<double>(), -30, 0.5);

    // The sizes board: every size, and each marker (key, lock, anchor) on all six facings, the
    // keys and locks in all six pairs.
    const json& sizesBoard = state("sizes.png")["board"];
    std::map<int, int> sizesShown;
    std::map<std::string, std::set<int>> facings;
    for (const json& c : sizesBoard["characters"]) {
        ++sizesShown[c["size"].get<int>()];
        const int facing = static_cast<int>(std::lround(c["rotation"].get<double>()));
        if (c["hasKey"].get<bool>()) facings["key"].insert(facing);
        if (c["hasLocked"].get<bool>()) facings["lock"].insert(facing);
        if (c["isLockDirection"].get<bool>()) facings["anchor"].insert(facing);
    }
    EXPECT_EQ(sizesShown.size(), 4u);
    for (const char* marker : {"key", "lock", "anchor"}) EXPECT_EQ(facings[marker].size(), 6u) << marker;

    // The popups show what they name.
    auto menu = [&](const char* name, const char* menuName) -> const json& { return state(name)["screens"][menuName]; };
    EXPECT_EQ(menu("buy.png", "BuyItemMenu")["active"], true);
    EXPECT_EQ(menu("using.png", "ItemUsingMenu")["texts"]["nameTxt"], "Shuffle");
    EXPECT_EQ(state("using.png")["hud"]["content"], false);
    EXPECT_EQ(menu("intro_freeze.png", "NewBoosterMenu")["texts"]["nameTxt"], "FREEZE");
    EXPECT_EQ(state("hand.png")["tutorial"]["anim"], "TutorialTapDown");
    EXPECT_EQ(menu("intro_wings.png", "NewBoosterMenu")["texts"]["nameTxt"], "WINGS");
    EXPECT_EQ(menu("element.png", "NewElementMenu")["texts"]["nameTxt"], "Key and Lock");
    EXPECT_EQ(menu("superhard.png", "NoticeHardMenu")["texts"]["nameTxt"], "SUPER HARD LEVEL");

    // Help for a stuck player shows what it names.
    EXPECT_TRUE(state("hint.png")["controller"]["hint"]["move"].is_string());
    EXPECT_EQ(state("refuse_tap.png")["board"]["marks"]["flash"]["kind"], "tap");
    EXPECT_EQ(state("refuse_tap.png")["board"]["characters"][7]["reaction"], "puzzled");
    EXPECT_EQ(state("refuse_turn.png")["board"]["marks"]["flash"]["kind"], "turn");
    EXPECT_EQ(state("path_blocked.png")["board"]["marks"]["path"]["leaves"], false);
    EXPECT_EQ(state("crouch.png")["board"]["characters"][0]["running"], true);
    EXPECT_EQ(state("freeze.png")["hud"]["isFreeze"], true);
    EXPECT_EQ(state("relaxed.png")["hud"]["timeTxt"], "--:--");
    EXPECT_EQ(menu("settings_relaxed.png", "SettingMenu")["active"], true);
    EXPECT_EQ(menu("win_coins.png", "WinMenu")["active"], true);
    EXPECT_EQ(state("tutorial_drag.png")["tutorial"]["anim"], "TutorialDrag");
    EXPECT_TRUE(state("tutorial_drag.png")["board"]["marks"]["hint"]["arc"].is_object());
    EXPECT_EQ(state("win.png")["wallet"]["coinText"], "15");
}

// The HUD's panel keeps to the safe area, and the board stands in the middle of the screen clear
// of the HUD's top and bottom bars (their heights read from the HUD template, in 1080-wide canvas
// units).
TEST_P(LookBookTest, TheBoardIsCentredBetweenTheHudBarsWhichKeepToTheSafeArea) {
    const Screen& screen = GetParam();
    const Book book(screen, false);
    ASSERT_TRUE(book.errors.empty()) << book.errors.front();
    const json& s = book.states.at("board.png");

    const json& panel = book.inspected.at("GameCanvas/Canvas/Screens/IngameMenu/Content/SafeArea");
    ASSERT_EQ(panel["components"][0]["type"], "RectTransform");
    const json& anchors = panel["components"][0]["fields"];
    EXPECT_NEAR(anchors["anchorMin"][1].get<float>(), screen.safeBottom / screen.height, 1e-4);
    EXPECT_NEAR(anchors["anchorMax"][1].get<float>(), 1 - screen.safeTop / screen.height, 1e-4);

    std::map<std::string, float> bar;
    std::function<void(const json&)> walk = [&](const json& node) {
        const std::string name = node.value("name", "");
        if (name == "TopBar" || name == "BottomBar")
            for (const json& c : node["components"])
                if (c["type"] == "RectTransform") bar[name] = c["fields"]["sizeDelta"][1];
        if (node.contains("children"))
            for (const json& child : node["children"]) walk(child);
    };
    walk(ResourceOverlay::ReadReal("UI/IngameMenu.json"));
    ASSERT_EQ(bar.size(), 2u);

    const float scale = screen.width / 1080.0f; // the canvas follows the width on 9:16 and taller
    const float freeBottom = screen.safeBottom + bar["BottomBar"] * scale;
    const float freeTop = screen.height - screen.safeTop - bar["TopBar"] * scale;

    const float ortho = s["camera"]["orthographicSize"];
    const float camX = s["camera"]["position"][0], camY = s["camera"]["position"][1];
    const float pixelsPerUnit = screen.height / (2 * ortho);
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const json& cell : s["board"]["cells"]) {
        const float x = screen.width / 2.0f + (cell["position"][0].get<float>() - camX) * pixelsPerUnit;
        const float y = screen.height / 2.0f + (cell["position"][1].get<float>() - camY) * pixelsPerUnit;
        // A cell's hexagon reaches 0.5 across and 0.43 up and down.
        left = std::min(left, x - 0.5f * pixelsPerUnit);
        right = std::max(right, x + 0.5f * pixelsPerUnit);
        bottom = std::min(bottom, y - 0.43f * pixelsPerUnit);
        top = std::max(top, y + 0.43f * pixelsPerUnit);
    }
    EXPECT_GE(left, 0);
    EXPECT_LE(right, screen.width);
    EXPECT_GE(bottom, freeBottom);
    EXPECT_LE(top, freeTop);
    EXPECT_NEAR(left, screen.width - right, 0.02f * screen.width);
    EXPECT_NEAR((bottom + top) / 2, (freeBottom + freeTop) / 2, 0.05f * (freeTop - freeBottom));
}

const std::string LOSE_TITLE = "GameCanvas/Canvas/ParentUI1/LoseMenu/Board/Title";

// The text of an inspected label, "" when it has none.
std::string TextOf(const json& inspected) {
    for (const json& c : inspected["components"])
        if (c["type"] == "Text") return c["fields"]["text"].get<std::string>();
    return "";
}

// The last ten seconds turn the time red and tick once a second without changing it; when it
// runs out the lose screen says the time was up.
TEST_P(LookBookTest, TheLastSecondsShowUrgencyAndTheLoseScreenSaysTimeRanOut) {
    const Screen& screen = GetParam();
    const Book book(screen, Book::Script{"timer.sim"});
    ASSERT_TRUE(book.errors.empty()) << book.errors.front();
    for (const char* name : {"urgent.png", "lose_time.png"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(book.pictures.count(name) && book.states.count(name));
        EXPECT_EQ(book.pictures.at(name).height, screen.height);
        EXPECT_GT(DistinctColours(book.pictures.at(name)), 1000u);
    }
    const json& urgent = book.states.at("urgent.png");
    EXPECT_EQ(urgent["hud"]["timeTxt"], "00:09");
    int ticks = 0;
    for (const json& sound : urgent["log"]["sounds"]) ticks += sound == "Tick";
    EXPECT_EQ(ticks, 2); // at 00:10 and 00:09
    const json& label = book.inspected.at("GameCanvas/Canvas/Screens/IngameMenu/Content/SafeArea/TopBar/Timer/TimeTxt");
    for (const json& c : label["components"])
        if (c["type"] == "Text") {
            EXPECT_GT(c["fields"]["color"][0].get<float>(), 0.8f); // red
        }
    const json& lost = book.states.at("lose_time.png");
    EXPECT_EQ(lost["hud"]["timeTxt"], "00:00");
    EXPECT_EQ(lost["screens"]["LoseMenu"]["active"], true);
    EXPECT_EQ(TextOf(book.inspected.at(LOSE_TITLE)), "Time's up!");
}

const std::array<const char*, 9> POPUP_PICTURES = {"settings_home.png", "settings_level.png", "cheat.png",
                                                   "reward.png",        "warning.png",        "notice.png",
                                                   "offline.png",       "waiting.png",        "lose_room.png"};

// Every popup is reached as the player or developer reaches it (or, for those the game does not
// open yet, through the preview scene), drawn in full, and its panel with its title ribbon keeps
// inside the safe area.
TEST_P(LookBookTest, EveryPopupIsReachedDrawnInFullAndKeepsInsideTheSafeArea) {
    const Screen& screen = GetParam();
    const Book book(screen, Book::Popups{});
    ASSERT_TRUE(book.errors.empty()) << book.errors.front();
    for (const char* name : POPUP_PICTURES) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(book.pictures.count(name) && book.states.count(name));
        const Picture& p = book.pictures.at(name);
        ASSERT_EQ(p.width, screen.width);
        ASSERT_EQ(p.height, screen.height);
        EXPECT_GT(DistinctColours(p), 1000u);
        EXPECT_LT(DominantShare(p), 0.75);
    }
    auto screens = [&](const char* name) -> const json& { return book.states.at(name)["screens"]; };
    EXPECT_EQ(screens("settings_home.png")["SettingMenu"]["active"], true);
    EXPECT_EQ(screens("settings_home.png")["MainMenu"]["active"], true);
    EXPECT_EQ(screens("settings_level.png")["SettingMenu"]["active"], true);
    EXPECT_EQ(book.states.at("settings_level.png")["hud"]["active"], true);
    EXPECT_EQ(screens("cheat.png")["CheatMenu"]["texts"]["inputPassword"], "******");
    EXPECT_EQ(screens("reward.png")["RewardMenu"]["texts"]["awardItemUis[0]"], "x100");
    EXPECT_EQ(screens("reward.png")["RewardMenu"]["texts"]["awardItemUis[1]"], "x2");
    EXPECT_EQ(screens("notice.png")["NoticePanel"]["active"], true);
    EXPECT_EQ(screens("offline.png")["NoticePanel"]["active"], true);
    EXPECT_EQ(screens("waiting.png")["AdsLoadingMenu"]["texts"]["txt"], "Loading...");
    // Giving up on a board with no room left: the lose screen says so.
    EXPECT_EQ(screens("lose_room.png")["LoseMenu"]["active"], true);
    EXPECT_EQ(TextOf(book.inspected.at(LOSE_TITLE)), "No room left!");

    const float scale = screen.width / 1080.0f;
    const float ribbon = 90; // the title ribbon stands this far above a panel's top edge
    ASSERT_EQ(book.inspected.size(), 5u);
    for (const auto& [path, panel] : book.inspected) {
        if (path == LOSE_TITLE) continue;
        SCOPED_TRACE(path);
        const float centre = screen.height - panel["transform"]["position"][1].get<float>(); // from the top
        const float half = panel["components"][0]["fields"]["sizeDelta"][1].get<float>() / 2 * scale;
        EXPECT_GE(centre - half - ribbon * scale, screen.safeTop);
        EXPECT_LE(centre + half, screen.height - screen.safeBottom);
        EXPECT_LE(panel["components"][0]["fields"]["sizeDelta"][0].get<float>() * scale, screen.width);
    }
}

// The popup scene is the shipped game scene with the preview canvas added, nothing else.
TEST(LookBookScreensTest, ThePopupSceneIsTheGameSceneWithOnlyThePreviewAdded) {
    json shipped = ResourceOverlay::ReadReal("Scenes/Game.json");
    const json popups = json::parse(ReadFile(std::string(CAPY_RESOURCES_DIR) + "/LookBook/Popups/Scenes/Game.json"));
    ASSERT_EQ(popups["roots"].size(), shipped["roots"].size() + 1);
    EXPECT_EQ(popups["roots"].back()["name"], "PopupPreview");
    json trimmed = popups;
    trimmed["roots"].erase(trimmed["roots"].size() - 1);
    EXPECT_EQ(trimmed, shipped);
}

INSTANTIATE_TEST_SUITE_P(Screens, LookBookTest, ::testing::Values(REFERENCE, TALL),
                         [](const ::testing::TestParamInfo<Screen>& info) { return "Screen" + info.param.name; });

// Each tall picture is drawn for its own screen: not the 9:16 picture stretched to it, nor (where
// the HUD is up) letterboxed into it with the HUD left where it stood.
TEST(LookBookScreensTest, TheTallScreenIsDrawnForItselfNotStretchedOrLetterboxed) {
    const Book reference(REFERENCE);
    const Book tall(TALL);
    ASSERT_TRUE(reference.errors.empty()) << reference.errors.front();
    ASSERT_TRUE(tall.errors.empty()) << tall.errors.front();
    for (const char* name : PICTURES) {
        SCOPED_TRACE(name);
        const Picture& a = reference.pictures.at(name);
        const Picture& b = tall.pictures.at(name);
        ASSERT_TRUE(a.height == REFERENCE.height && b.height == TALL.height);
        EXPECT_GT(ShareChanged(a, b, true), 0.05);
        const json& state = tall.states.at(name);
        const bool hudHidden = state.contains("hud") && state["hud"]["content"] == false;
        if (!hudHidden) {
            EXPECT_GT(ShareChanged(a, b, false), 0.02);
        }
    }
}

} // namespace
