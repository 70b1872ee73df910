/*
 * Holds the 40 levels in the resources folder, their info table and the in-game HUD to the game's
 * design: sound and solvable boards, the schedule of elements, rewards and difficulty, and boards
 * that fit the screen. Each test reads its data from disk again, so no state passes between tests
 * and their order does not matter. Levels count from 1 but table rows from 0, so level n is read
 * at row n - 1. Editing a resource can fail these tests with no change to the code.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "board/HexGeometry.h"
#include "board/LevelLoader.h"
#include "board/LevelSolver.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "util/CameraResize.h"

namespace capy {
namespace {

const std::string RESOURCES = CAPY_RESOURCES_DIR;

// A function that returns a value cannot use ASSERT, so failures are recorded with EXPECT and the
// caller goes on with a default LevelData. A file that cannot be read is parsed as empty text,
// which avoids reading an empty optional.
LevelData LoadLevel(int number) {
    const std::string name = "Levels/" + std::to_string(number) + ".json";
    const std::optional<std::string> text = ReadTextFile(RESOURCES + "/" + name);
    EXPECT_TRUE(text.has_value()) << name;
    const LevelAssetResult parsed = ParseLevelAsset(text.value_or(""), name);
    EXPECT_TRUE(parsed.Ok()) << parsed.Error();
    return parsed.Ok() ? parsed.asset->levelData : LevelData();
}

LevelInfoTable LoadTable() {
    const std::optional<std::string> text = ReadTextFile(RESOURCES + "/" + LEVEL_INFO_TABLE_FILE);
    EXPECT_TRUE(text.has_value());
    const LevelInfoTableResult parsed = ParseLevelInfoTable(text.value_or(""), LEVEL_INFO_TABLE_FILE);
    EXPECT_TRUE(parsed.Ok()) << parsed.Error();
    return parsed.Ok() ? *parsed.table : LevelInfoTable();
}

TEST(ShippedLevels, EveryLevelIsSoundAndSolvable) {
    const LevelCheckReport report = CheckResourceFolder(RESOURCES);
    ASSERT_EQ(report.levels.size(), 40u);
    for (const LevelCheckEntry& entry : report.levels) {
        EXPECT_TRUE(entry.Ok()) << entry.fileName << ":\n" << (entry.errors.empty() ? "" : entry.errors.front());
    }
    // The part after << runs only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(report.tableErrors.empty()) << report.tableErrors.front();
}

TEST(ShippedLevels, TheInfoTableFollowsTheSchedule) {
    const LevelInfoTable table = LoadTable();
    ASSERT_EQ(table.levelInfos.size(), 40u);
    const std::map<int, eTypeElement> introduced = {{7, eTypeElement::KeyAndLock},
                                                    {16, eTypeElement::LockedCell},
                                                    {23, eTypeElement::Stone},
                                                    {31, eTypeElement::LockDirection}};
    const int hard[] = {6, 11, 15, 19, 22, 26, 29, 34, 37};
    const int superHard[] = {20, 30, 40};
    for (int level = 1; level <= 40; ++level) {
        const LevelInfo& info = table.levelInfos[static_cast<size_t>(level - 1)];
        // A level in neither list stays Normal. The super hard list is looked up last and would
        // win if a level stood in both.
        eTypeLevel type = eTypeLevel::Normal;
        if (std::find(std::begin(hard), std::end(hard), level) != std::end(hard)) type = eTypeLevel::Hard;
        if (std::find(std::begin(superHard), std::end(superHard), level) != std::end(superHard))
            type = eTypeLevel::SuperHard;
        EXPECT_EQ(info.eTypeLevel, type) << "level " << level;
        int coin = type == eTypeLevel::Normal ? 15 : type == eTypeLevel::Hard ? 25 : 40;
        // The first four levels pay 10 whatever their type, so this must come after the choice by
        // type: level 4 gives 10, level 5 gives 15 and level 6, a hard one, gives 25.
        if (level <= 4) coin = 10;
        EXPECT_EQ(info.coin, coin) << "level " << level;
        const auto it = introduced.find(level);
        EXPECT_EQ(info.eTypeElement, it == introduced.end() ? eTypeElement::None : it->second) << "level " << level;
    }
}

// Elements appear from the level that introduces them, and that level shows its element.
TEST(ShippedLevels, ElementsWaitForTheirIntroduction) {
    for (int level = 1; level <= 40; ++level) {
        const LevelData data = LoadLevel(level);
        const bool keys = std::any_of(data.characterDatas.begin(), data.characterDatas.end(),
                                      [](const CharacterData& c) { return c.hasKey || c.hasLocked; });
        const bool fixed = std::any_of(data.characterDatas.begin(), data.characterDatas.end(),
                                       [](const CharacterData& c) { return c.isLockDirection; });
        // The comparison asks for no keys in levels 1 to 6 and for some in level 7. Later levels
        // may go either way, so they are not checked. The three blocks below work alike for their
        // own elements.
        if (level <= 7) {
            EXPECT_EQ(keys, level == 7) << "level " << level;
        }
        if (level <= 16) {
            EXPECT_EQ(!data.lockedCells.empty(), level == 16) << "level " << level;
        }
        if (level <= 23) {
            EXPECT_EQ(!data.stoneDatas.empty(), level == 23) << "level " << level;
        }
        if (level <= 31) {
            EXPECT_EQ(fixed, level == 31) << "level " << level;
        }
    }
}

TEST(ShippedLevels, BoardsFollowTheCurve) {
    const LevelInfoTable table = LoadTable();
    for (int level = 1; level <= 40; ++level) {
        const LevelData data = LoadLevel(level);
        const size_t count = data.characterDatas.size();
        if (level <= 4) {
            EXPECT_TRUE(data.width == 5 || data.width == 6) << "level " << level;
            EXPECT_TRUE(count >= 2 && count <= 5) << "level " << level;
        }
        // This goes one way only: a board 12 or more wide must be super hard, but a super hard
        // board may be narrower.
        if (data.width >= 12) {
            EXPECT_EQ(table.levelInfos[static_cast<size_t>(level - 1)].eTypeLevel, eTypeLevel::SuperHard)
                << "level " << level;
        }
        EXPECT_LE(std::max(data.width, data.height), 14) << "level " << level; // the camera's tuned range
    }
}

// Hard levels need a plan: at least one turn that only makes room, or nothing to tap at the start.
TEST(ShippedLevels, HardLevelsNeedPlanning) {
    const LevelInfoTable table = LoadTable();
    for (int level = 1; level <= 40; ++level) {
        if (table.levelInfos[static_cast<size_t>(level - 1)].eTypeLevel == eTypeLevel::Normal) continue;
        const SolverResult result = SolveLevel(LoadLevel(level));
        ASSERT_TRUE(result.solved) << "level " << level;
        EXPECT_TRUE(result.turns >= 1 || result.freeAtStart == 0) << "level " << level << " plays itself";
    }
}

// Height in canvas px of a bar of the in-game HUD, read from its template; 0 when it is missing.
double HudBarHeight(const nlohmann::json& node, const std::string& name) {
    // Searches depth first and stops at the first bar with a height above 0. A node of the right
    // name but without a RectTransform does not end the search; its children are looked at next.
    if (node.value("name", "") == name) {
        for (const nlohmann::json& component : node.value("components", nlohmann::json::array())) {
            if (component.value("type", "") == "RectTransform")
                return component["fields"]["sizeDelta"][1].get<double>();
        }
    }
    for (const nlohmann::json& child : node.value("children", nlohmann::json::array())) {
        // Since 0 also means not found, a bar of height 0 is passed over and the search goes on
        // with the next child.
        if (const double height = HudBarHeight(child, name); height > 0) return height;
    }
    return 0;
}

// On a 1080 x 1920 (9:16) screen the camera is sized as at every level start, and the HUD's canvas
// shows unscaled: the top bar and the bottom bar (boosters) take their px off the view. Every
// cell's sprite (one world unit square) must lie inside what is left.
TEST(ShippedLevels, EveryBoardFitsTheViewBetweenTheHudBars) {
    constexpr float SCREEN_WIDTH = 1080;
    constexpr float SCREEN_HEIGHT = 1920;
    constexpr double CELL_HALF = 0.5;
    const std::optional<std::string> hudText = ReadTextFile(RESOURCES + "/UI/IngameMenu.json");
    ASSERT_TRUE(hudText.has_value());
    const nlohmann::json hud = nlohmann::json::parse(*hudText);
    const double topBar = HudBarHeight(hud, "TopBar");
    const double bottomBar = HudBarHeight(hud, "BottomBar");
    ASSERT_GT(topBar, 0);
    ASSERT_GT(bottomBar, 0);

    for (int level = 1; level <= 40; ++level) {
        const LevelData data = LoadLevel(level);
        // A new engine for each level keeps the camera and screen of one board from affecting the
        // next.
        Engine engine;
        engine.screen().width = static_cast<int>(SCREEN_WIDTH);
        engine.screen().height = static_cast<int>(SCREEN_HEIGHT);
        GameObject* rig = engine.CreateGameObject("Main Camera");
        const Camera* camera = rig->AddComponent<Camera>();
        // The camera is sized by the longer side of the board, so a board of 9 x 10 asks for 10.
        rig->AddComponent<CameraResize>()->SetOrthoSizeCam(std::max(data.width, data.height));
        // Screen y counts up from the bottom edge, so the bottom bar's height is itself the lowest
        // free y, while the top bar is taken off the full height: a bar of 200 px would leave
        // 1720.
        const Vec3 lowLeft = camera->ScreenToWorldPoint({0, static_cast<float>(bottomBar), 0});
        const Vec3 highRight =
            camera->ScreenToWorldPoint({SCREEN_WIDTH, SCREEN_HEIGHT - static_cast<float>(topBar), 0});

        const BoardShape shape{data.width, data.height, data.isCenterHighest};
        constexpr double FAR = std::numeric_limits<double>::max();
        // Each bound starts at the far end of the opposite side, so the first cell replaces all
        // four. The low start is -FAR because numeric_limits<double>::min() is the smallest
        // positive number, not the most negative.
        double left = FAR, right = -FAR, bottom = FAR, top = -FAR;
        for (int32_t idX = 0; idX < shape.width; ++idX) {
            // The number of cells can differ from column to column, so it is asked for each one;
            // looping to the board's height could measure cells that do not exist.
            for (int32_t idY = 0; idY < ColumnCellCount(shape, idX); ++idY) {
                const BoardPoint p = CellLocalPosition(shape, {idX, idY});
                left = std::min(left, p.x - CELL_HALF);
                right = std::max(right, p.x + CELL_HALF);
                bottom = std::min(bottom, p.y - CELL_HALF);
                top = std::max(top, p.y + CELL_HALF);
            }
        }
        const std::string name = "level " + std::to_string(level) + " (" + std::to_string(data.width) + " x " +
                                 std::to_string(data.height) + ")";
        // Cell positions are local to the board but are compared with world points as they are.
        // This takes the board to stand at the world origin, unscaled; if the game places it
        // elsewhere, the same shift belongs here.
        EXPECT_GE(left, lowLeft.x) << name << " is cut at the left edge";
        EXPECT_LE(right, highRight.x) << name << " is cut at the right edge";
        EXPECT_GE(bottom, lowLeft.y) << name << " runs under the boosters";
        EXPECT_LE(top, highRight.y) << name << " runs under the top bar";
    }
}

// Finds the capybara that covers a point given in board coordinates by walking its cells from
// start to end. Gives -1 when the point is on no cell or the cell is empty, so callers must check
// before using the result as an index.
int CapybaraAt(const LevelData& level, BoardPoint point) {
    const BoardShape shape{level.width, level.height, level.isCenterHighest};
    const std::optional<CellData> cell = CellAtPoint(shape, point);
    if (!cell) return -1;
    for (size_t i = 0; i < level.characterDatas.size(); ++i) {
        const CharacterData& c = level.characterDatas[i];
        const std::optional<HexRun> run = RunBetween(shape, c.startCell, c.endCell);
        // The end cell counts too, hence <=: a capybara of two cells has one step and is tested at
        // k = 0 and 1. A record whose cells give no run is skipped.
        for (int k = 0; run && k <= run->steps; ++k) {
            if (LatticeStep(shape, c.startCell, run->direction, k) == *cell) return static_cast<int>(i);
        }
    }
    return -1;
}

TEST(ShippedLevels, LevelOneTeachesATapThenATurn) {
    const LevelData level = LoadLevel(1);
    ASSERT_EQ(level.characterDatas.size(), 3u);
    // These points are fixed board coordinates, so moving level 1's capybaras means updating them
    // as well.
    const int tapped = CapybaraAt(level, {1.6, -0.45});
    const int turned = CapybaraAt(level, {-0.8, -0.92});
    ASSERT_GE(tapped, 0);
    ASSERT_GE(turned, 0);
    ASSERT_NE(tapped, turned);
    // The three indices 0, 1 and 2 add up to 3, so taking off the two known ones leaves the last:
    // 0 and 2 give 1. This needs exactly three capybaras and two different ones found, as asserted
    // above.
    const int third = 3 - tapped - turned;

    const SolverResult result = SolveLevel(level);
    ASSERT_TRUE(result.solved);
    EXPECT_EQ(result.freeAtStart, 1);
    // Three moves for three capybaras leave one gesture each, so the turn in the middle must also
    // send its capybara off the board.
    ASSERT_EQ(result.moves.size(), 3u);
    EXPECT_EQ(DescribeMove(result.moves[0]), "tap " + std::to_string(tapped));
    EXPECT_TRUE(result.moves[1].IsTurn());
    EXPECT_EQ(result.moves[1].character, turned);
    EXPECT_EQ(DescribeMove(result.moves[2]), "tap " + std::to_string(third));

    // The two face each other: with either one gone the other runs with a tap.
    for (const int gone : {turned, third}) {
        LevelData rest = level;
        rest.characterDatas.erase(rest.characterDatas.begin() + gone);
        // Two capybaras remain, so 2 means both can leave at once.
        EXPECT_EQ(SolveLevel(rest).freeAtStart, 2) << "without capybara " << gone;
    }
    // However a new player taps, the board stays solvable: each escape only frees space.
    for (int mask = 0; mask < 8; ++mask) {
        LevelData rest = level;
        // Each set bit of the mask takes one capybara away. Erasing from the highest index down
        // keeps the lower ones valid: mask 5 erases 2 and then 0. Going up, erasing 0 would move 2
        // to place 1 and the next erase would hit the end of the list.
        for (int i = 2; i >= 0; --i) {
            if (mask & (1 << i)) rest.characterDatas.erase(rest.characterDatas.begin() + i);
        }
        // Mask 7 removes all three, which leaves no board to solve.
        if (!rest.characterDatas.empty()) {
            EXPECT_TRUE(SolveLevel(rest).solved) << "mask " << mask;
        }
    }
}

} // namespace
} // namespace capy
