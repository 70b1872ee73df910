/*
 * Checks a GameManager component through its level table, progress, screen measuring, level
 * endings, booked wins, level choice, level files and scene change. The fixture adds it to a fresh
 * engine over an in-memory store, and tests set the stage with SetTable and PlayerAt. Endings come
 * after a delay, so tests run frames and then read the recorded sounds and events. Wins are
 * checked in the returned record, the profile and the store, and one test forks child processes
 * that are killed in the middle of writing to a real file. LevelAssetTest reads its levels from
 * the test data folder instead of the game's resources.
 */
#include <algorithm>
#include <climits>
#include <csignal>
#include <optional>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "../platform/TempDir.h"
#include "FlowFixture.h"
#include "engine/ResourcePaths.h"
#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "platform/SqliteKeyValueStore.h"

namespace capy {
namespace {

// The FlowFixture base is built first, so the store and the sound recorder are in place before
// GameManager is added.
class GameManagerTest : public FlowFixture, public testing::Test {
protected:
    GameManagerTest() {
        GameObject* go = engine.CreateGameObject("GameManager");
        game = go->AddComponent<GameManager>();
        // Puts a default-built table in place of any the component set up for itself, so each test
        // states the rows it needs.
        game->levelInfoTable = LevelInfoTable();
    }

    // The row at index i describes level i + 1.
    void SetTable(std::vector<LevelInfo> rows) { game->levelInfoTable = LevelInfoTable(std::move(rows)); }
    // Takes the element first, unlike LevelInfo's own constructor, so tests that care only about
    // elements can leave out type and coins.
    static LevelInfo Row(eTypeElement element, eTypeLevel type = eTypeLevel::Normal, int coin = 15) {
        return LevelInfo(type, coin, element);
    }
    void PlayerAt(int level) {
        UserConfig::Instance().Init();
        UserConfig::Instance().SetCurLevel(level);
    }

    GameManager* game = nullptr;
};

TEST_F(GameManagerTest, LevelsAboveTheHandMadeOnesNeverReadTheTable) {
    SetTable({Row(eTypeElement::None, eTypeLevel::Hard, 25), Row(eTypeElement::None, eTypeLevel::SuperHard, 40)});
    // Level 1 reads the first row and level 2 the second, hence Hard here and 40 coins below.
    EXPECT_EQ(game->GetTypeLevel(1), eTypeLevel::Hard);
    EXPECT_EQ(game->GetCoinRewardLevel(2), 40);
    // Above 40 the answer is fixed at Normal and 10 coins, whatever the table holds.
    EXPECT_EQ(game->GetTypeLevel(41), eTypeLevel::Normal);
    EXPECT_EQ(game->GetCoinRewardLevel(41), 10);
    // A table shorter than the level number is not read past its end.
    EXPECT_EQ(game->GetTypeLevel(30), eTypeLevel::Normal);
    // Level 30 is in the table's range of levels, but only two rows exist, so it gets the same
    // Normal and 10 coins.
    EXPECT_EQ(game->GetCoinRewardLevel(30), 10);
}

TEST_F(GameManagerTest, ElementUnlockLevelIsTheFirstRowOrMinusOne) {
    SetTable({Row(eTypeElement::None), Row(eTypeElement::KeyAndLock), Row(eTypeElement::None),
              Row(eTypeElement::KeyAndLock), Row(eTypeElement::Stone)});
    // KeyAndLock stands at indices 1 and 3. The first one counts, and index 1 is level 2.
    EXPECT_EQ(game->GetLevelUnlockNewElement(eTypeElement::KeyAndLock), 2);
    EXPECT_EQ(game->GetLevelUnlockNewElement(eTypeElement::Stone), 5);
    EXPECT_EQ(game->GetLevelUnlockNewElement(eTypeElement::LockDirection), -1);
}

TEST_F(GameManagerTest, ProgressTowardsTheNextElement) {
    // Elements on levels 4, 7 and 10 of a 40-row table.
    std::vector<LevelInfo> rows(40, Row(eTypeElement::None));
    rows[3] = Row(eTypeElement::KeyAndLock);
    rows[6] = Row(eTypeElement::LockedCell);
    rows[9] = Row(eTypeElement::Stone);
    SetTable(rows);
    struct Case {
        int level;
        // Empty when no later element is left to work towards.
        std::optional<ProgressElement> expected;
    };
    // A stretch runs from the last element level reached to the next one. Before the first element
    // it starts at level 1.
    const Case cases[] = {
        {1, ProgressElement(1, 4, eTypeElement::KeyAndLock)},
        {3, ProgressElement(1, 4, eTypeElement::KeyAndLock)},
        {4, ProgressElement(4, 7, eTypeElement::LockedCell)}, // the level itself starts the stretch
        {6, ProgressElement(4, 7, eTypeElement::LockedCell)},
        {9, ProgressElement(7, 10, eTypeElement::Stone)},
        {10, std::nullopt}, // after the last element row
        {39, std::nullopt},
        {45, std::nullopt},
    };
    for (const Case& c : cases) {
        PlayerAt(c.level);
        std::optional<ProgressElement> got = game->GetProgressElement();
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << "level " << c.level;
        // Both are empty here, so there are no fields to compare.
        if (!got) continue;
        EXPECT_EQ(got->prevLevel, c.expected->prevLevel) << "level " << c.level;
        EXPECT_EQ(got->nextLevel, c.expected->nextLevel) << "level " << c.level;
        EXPECT_EQ(got->eTypeElement, c.expected->eTypeElement) << "level " << c.level;
    }
}

TEST_F(GameManagerTest, ProgressNeverCountsLevelOneAsAnElementLevel) {
    // Index 0 is not scanned: an element on level 1 does not start a stretch there.
    std::vector<LevelInfo> rows(40, Row(eTypeElement::None));
    rows[0] = Row(eTypeElement::KeyAndLock);
    rows[5] = Row(eTypeElement::Stone);
    SetTable(rows);
    // Level 3 lies between the element on level 1 and the one at index 5, which is level 6.
    PlayerAt(3);
    std::optional<ProgressElement> got = game->GetProgressElement();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->prevLevel, 1);
    EXPECT_EQ(got->nextLevel, 6);
}

TEST_F(GameManagerTest, ScreenMeasurementFollowsWidthUpToNineBySixteen) {
    struct Case {
        int w, h;
        // Given as x, y, width and height in device pixels, with y counted from the bottom edge.
        Rect safe;
        float width, height, bottom, top;
    };
    // Up to 9:16 the width is fixed at 1080: 540x1170 doubles to 1080x2340, its bottom inset of 60
    // becomes 120, and the 1170 - 60 - 1040 = 70 left at the top become 140. Wider screens fix the
    // height at 1920 instead, so 1536x2048 gives a width of 1536 * 1920 / 2048 = 1440.
    const Case cases[] = {
        {1080, 1920, {0, 0, 1080, 1920}, 1080, 1920, 0, 0},
        {1080, 2340, {0, 0, 1080, 2340}, 1080, 2340, 0, 0},
        {1536, 2048, {0, 0, 1536, 2048}, 1440, 1920, 0, 0},
        {540, 1170, {0, 60, 540, 1040}, 1080, 2340, 120, 140}, // notch and home bar
    };
    for (const Case& c : cases) {
        engine.screen().width = c.w;
        engine.screen().height = c.h;
        engine.screen().safeArea = c.safe;
        game->MeasureScreen();
        EXPECT_FLOAT_EQ(game->screenWidth, c.width) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(game->screenHeight, c.height) << c.w << "x" << c.h;
        EXPECT_NEAR(game->safeAreaYBottom, c.bottom, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(game->safeAreaYTop, c.top, 1e-3) << c.w << "x" << c.h;
    }
}

TEST_F(GameManagerTest, ALevelEndsOnceAndTheFirstEndingWins) {
    game->canControl = true;
    game->EndGame(true, 1.0f);
    // The timer running out during the second after the last escape.
    game->EndGame(false, 1.0f);
    // The first call has turned control off, and that is why the second one is ignored.
    EXPECT_FALSE(game->canControl);
    // 59 frames stay just under the one-second delay. The two after them go past it.
    Frames(59);
    EXPECT_TRUE(sounds.empty());
    Frames(2);
    EXPECT_EQ(sounds, std::vector<std::string>{"Win"});
    EXPECT_EQ(Events(), std::vector<std::string>{"EndGame"});
    // Long enough for the second ending to sound as well, had it been accepted.
    Frames(120);
    EXPECT_EQ(sounds, std::vector<std::string>{"Win"});
}

TEST_F(GameManagerTest, AnEndingStillPendingIsDroppedWhenTheAttemptIsGivenUpOrReplaced) {
    // Giving up (a replay or the way home starts), the board going back to the pool (home),
    // and a level load (even one that is refused) each drop the win or loss of the old attempt.
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below cannot capture and get the manager as an
        // argument.
        void (*leave)(GameManager&);
    };
    const Case cases[] = {
        {"stop", [](GameManager& g) { g.StopLevel(); }},
        {"recycle", [](GameManager& g) { g.RecycleLevel(); }},
        {"load", [](GameManager& g) { g.LoadLevel(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerAt(3);
        sounds.clear();
        // The previous case left control off, and without it EndGame would be ignored and nothing
        // would be pending.
        game->canControl = true;
        game->EndGame(true, 1.0f);
        // The refused load writes to stderr. The text is captured only to keep it out of the test
        // output.
        testing::internal::CaptureStderr();
        c.leave(*game);
        testing::internal::GetCapturedStderr();
        // Twice the delay of the ending, so one that was not dropped would have sounded by now.
        Frames(120);
        EXPECT_TRUE(sounds.empty());
    }
    // A given-up attempt cannot end afterwards either.
    game->canControl = true;
    game->StopLevel();
    EXPECT_FALSE(game->canControl);
    // StopLevel has turned control off, so this call starts nothing.
    game->EndGame(true, 1.0f);
    Frames(120);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(GameManagerTest, AWinIsBookedWithoutAnyScreen) {
    std::vector<LevelInfo> rows(40, Row(eTypeElement::None, eTypeLevel::Normal, 20));
    // Puts the only element on level 5, so a win has progress to report just on the levels below
    // it.
    rows[4] = Row(eTypeElement::KeyAndLock);
    SetTable(rows);
    struct Case {
        int level;
        int nextLevelAfter; // the stored random level after the win (it was 17)
    };
    // Level 38 moves to 39 and keeps the stored 17. Level 39 moves to 40 and clears it to -1, as
    // does a win on 41.
    for (const Case c : {Case{3, 17}, Case{38, 17}, Case{39, -1}, Case{41, -1}}) {
        SCOPED_TRACE(c.level);
        PlayerAt(c.level);
        UserConfig& user = UserConfig::Instance();
        user.SetNextLevel(17);
        const int wins = user.WinLevel();
        const int coins = user.Coin();
        const int spent = user.TotalSpend();
        game->startTime = static_cast<float>(engine.time().time());
        // 125 frames are about 2.08 s after startTime, and the record keeps the 2 whole seconds.
        Frames(125);
        // Throws away earlier reports, so the single one found below must come from the win.
        dynamic_cast<LocalAnalytics&>(Platform::Analytics()).DrainLog();

        const WinRecord win = game->RecordWin();
        EXPECT_EQ(win.level, c.level);
        EXPECT_EQ(win.elapsed, 2);
        // Level 41 is above the table and pays the fixed 10. The others read 20 from their rows.
        EXPECT_EQ(win.coinReward, c.level > 40 ? 10 : 20);
        EXPECT_EQ(win.progress.has_value(), c.level < 5) << "read before the profile moved on";
        EXPECT_EQ(user.CurLevel(), c.level + 1);
        EXPECT_EQ(user.WinLevel(), wins + 1);
        EXPECT_EQ(user.NextLevel(), c.nextLevelAfter);
        // The reward is stored with the win, not when the wallet shows it arriving.
        EXPECT_EQ(win.coinsAdded, win.coinReward);
        // Read from the store, not the profile, to show that the coins are saved by the time
        // RecordWin returns.
        EXPECT_EQ(Platform::Store().GetInt("coin"), coins + win.coinReward);
        EXPECT_EQ(Platform::Store().GetInt("totalSpend"), spent + win.coinReward);
        const auto reports = dynamic_cast<LocalAnalytics&>(Platform::Analytics()).DrainLog();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0]["completed"], true);
        EXPECT_EQ(reports[0]["score"], 2);
        EXPECT_EQ(reports[0]["level"], c.level);
    }
}

TEST_F(GameManagerTest, AWinStopsEveryCounterAtTheIntLimit) {
    SetTable(std::vector<LevelInfo>(40, Row(eTypeElement::None, eTypeLevel::Normal, 20)));
    // One stored value is set to an extreme before a win. The rest describes that value and the
    // coins credited afterwards.
    struct Case {
        const char* key;
        int stored;
        int after;
        int coinsAdded = 20;
    };
    // A win pays 20 here, but a wallet at INT_MAX - 3 has room for only 3, and coinsAdded reports
    // those 3. A capped totalSpend does not lower the coins. The win streak has its own much lower
    // limit of 5.
    const Case
        cases[] =
            {
                {"winLevel", INT_MAX, INT_MAX},
                {"bestLevel", INT_MAX, INT_MAX, 10}, // the level advance, on a level above the table
                {"amountWinStreak", INT_MAX, 5},
                {"totalSpend", INT_MAX, INT_MAX},
                {"totalSpend", INT_MAX - 5, INT_MAX},
                {"coin", INT_MAX, INT_MAX, 0},
                {"coin", INT_MAX - 3, INT_MAX, 3},
            };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        // A new store for each case, so a value at its limit does not carry over into the next.
        Platform::InstallStore(std::make_unique<MemoryKeyValueStore>());
        Platform::Store().SetInt("bestLevel", 3);
        // Comes after the line that sets level 3, so the bestLevel case replaces it. Both are
        // written before Init, which reads the profile from the store.
        Platform::Store().SetInt(c.key, c.stored);
        UserConfig::ResetForTests();
        UserConfig::Instance().Init();

        const WinRecord win = game->RecordWin();
        EXPECT_EQ(Platform::Store().GetInt(c.key), c.after);
        // The profile in memory has to stop at the same value as the store, or the two would
        // differ until the next start.
        EXPECT_EQ(UserConfig::Instance().ToJson()[c.key], c.after);
        EXPECT_EQ(win.coinsAdded, c.coinsAdded);
        if (std::string(c.key) == "bestLevel") {
            EXPECT_EQ(UserConfig::Instance().CurLevel(), INT_MAX);
        }
    }
}

// Forwards to a store file and, once armed, kills the process on its `killAt`-th write, as a
// phone may at any moment.
class KillingStore final : public KeyValueStore {
public:
    explicit KillingStore(std::unique_ptr<KeyValueStore> inner) : inner(std::move(inner)) {}
    // Writes made before this are not counted, because Count skips its counter while killAt is 0.
    // Arm(1) therefore dies on the very next write.
    void Arm(int at) { killAt = at; }
    int GetInt(const std::string& k, int d) override { return inner->GetInt(k, d); }
    // Count comes first, so the write that triggers the kill never reaches the inner store. The
    // other write methods do the same.
    void SetInt(const std::string& k, int v) override { Count(), inner->SetInt(k, v); }
    float GetFloat(const std::string& k, float d) override { return inner->GetFloat(k, d); }
    void SetFloat(const std::string& k, float v) override { Count(), inner->SetFloat(k, v); }
    std::string GetString(const std::string& k, const std::string& d) override { return inner->GetString(k, d); }
    void SetString(const std::string& k, const std::string& v) override { Count(), inner->SetString(k, v); }
    bool HasKey(const std::string& k) override { return inner->HasKey(k); }
    void DeleteKey(const std::string& k) override { Count(), inner->DeleteKey(k); }
    // Passed on without counting, so opening or closing a batch is not a kill point of its own.
    void Batch(const std::function<void()>& writes) override { inner->Batch(writes); }
    void Checkpoint() override { inner->Checkpoint(); }
    void Close() override { inner->Close(); }

private:
    void Count() {
        // SIGKILL cannot be caught, so no destructor, rollback or flush runs in the process, just
        // as when a phone kills an app.
        if (killAt > 0 && ++writes == killAt) std::raise(SIGKILL);
    }
    std::unique_ptr<KeyValueStore> inner;
    int killAt = 0;
    int writes = 0;
};

TEST_F(GameManagerTest, AWinKilledAtAnyOfItsWritesIsStoredWholeOrNotAtAll) {
    SetTable(std::vector<LevelInfo>(40, Row(eTypeElement::None, eTypeLevel::Normal, 20)));
    test::TempDir dir;
    const std::string file = dir.File("profile.db");
    // before and after list their values in this same order.
    const char* const keys[] = {"winLevel", "bestLevel", "amountWinStreak", "nextLevel", "coin", "totalSpend"};
    // Level 39 is won: every key a win can change changes.
    const std::vector<int> before = {6, 39, 2, 17, 100, 40};
    const std::vector<int> after = {7, 40, 3, -1, 120, 60};
    {
        // The block closes this connection before the first fork, as SQLite connections must not
        // be carried into a child process.
        SqliteOpenResult seeded = SqliteKeyValueStore::Open(file);
        for (std::size_t i = 0; i < before.size(); ++i) seeded.store->SetInt(keys[i], before[i]);
    }
    // Opens the file anew on each call, so it sees what really reached the disk. A missing key
    // shows up as -99.
    auto stored = [&] {
        SqliteOpenResult reopened = SqliteKeyValueStore::Open(file);
        std::vector<int> values;
        for (const char* key : keys) values.push_back(reopened.store->GetInt(key, -99));
        return values;
    };

    bool finished = false;
    // Moves the kill one write further each round until a child gets through its win alive,
    // meaning every write has been tried. The file is seeded only once, so each round starts from
    // what the last one left. The limit of 50 stops the loop if no child ever finishes.
    for (int killAt = 1; !finished && killAt < 50; ++killAt) {
        SCOPED_TRACE("killed at write " + std::to_string(killAt));
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            auto killing = std::make_unique<KillingStore>(SqliteKeyValueStore::Open(file).store);
            KillingStore& store = *killing;
            Platform::InstallStore(std::move(killing));
            UserConfig::Instance().Init(); // its own writes come before the win's
            // Counting starts after Init, so kill number 1 is the first write of the win itself.
            store.Arm(killAt);
            game->RecordWin();
            // Leaves at once, without running the destructors and exit handlers that the child
            // copied from the test process.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        // Only a clean exit or the planned SIGKILL is accepted. Any other end, such as a crash,
        // fails the test instead of passing for a kill.
        ASSERT_TRUE(finished || (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) << status;
        const std::vector<int> found = stored();
        // A mix of the two, such as winLevel 7 with coin still 100, means the win was torn apart.
        EXPECT_TRUE(found == before || found == after) << testing::PrintToString(found);
        if (finished) {
            EXPECT_EQ(found, after);
        }
    }
    // Fails if the loop ran into its limit, since the later writes would then be untested.
    EXPECT_TRUE(finished);
}

TEST_F(GameManagerTest, OutOfSpaceEndsEvenWithControlOff) {
    // EndGame is ignored in this state, but running out of space must still end the level.
    game->canControl = false;
    game->OutOfSpace();
    // The event is out before any frame has run. The sound follows within seven frames.
    EXPECT_EQ(Events(), std::vector<std::string>{"EndGame"});
    Frames(7);
    EXPECT_EQ(sounds, std::vector<std::string>{"Lose"});
}

TEST_F(GameManagerTest, RandomLevelAboveFortyIsDrawnOnceAndKept) {
    PlayerAt(41);
    const int first = game->ChooseLevelNumber();
    EXPECT_GE(first, 10);
    EXPECT_LE(first, 40);
    // The draw is kept in both the profile and the store, so a replay gets the same level even
    // after a restart.
    EXPECT_EQ(UserConfig::Instance().NextLevel(), first);
    EXPECT_EQ(Platform::Store().GetInt("nextLevel"), first);
    EXPECT_EQ(game->ChooseLevelNumber(), first); // a replay plays the same level

    // A stored level that is itself above forty is replaced by a draw.
    UserConfig::Instance().SetNextLevel(45);
    const int redrawn = game->ChooseLevelNumber();
    EXPECT_GE(redrawn, 10);
    EXPECT_LE(redrawn, 40);

    // Forty is the last level played under its own number. The draw stored above is not used for
    // it.
    PlayerAt(40);
    EXPECT_EQ(game->ChooseLevelNumber(), 40);
}

class LevelAssetTest : public GameManagerTest {
protected:
    LevelAssetTest() { ResourcePaths::SetRoots({CAPY_TEST_DATA_DIR}); }
    // SetRoots is static, so the test folder would stay in force for later tests in this process
    // if it were not put back.
    ~LevelAssetTest() override { ResourcePaths::SetRoots({CAPY_RESOURCES_DIR, CAPY_GENERATED_DIR}); }
};

TEST_F(LevelAssetTest, ReadLevelNamesTheFileAndTheProblem) {
    struct Case {
        int level;
        // Pieces of text that must all appear in the error. The rest of the wording is free to
        // change.
        std::vector<std::string> mentions;
    };
    const Case cases[] = {
        {1, {"Levels/1.json", "characterDatas[0]"}},
        {2, {"Levels/2.json", "no such level asset"}},
        {3, {"Levels/3.json"}},
        // Sound in every field, but each capybara carries the key to the other's lock.
        {5, {"Levels/5.json", "the level cannot be won", "capybaras 0, 1 stay"}},
    };
    for (const Case& c : cases) {
        LevelReadResult r = GameManager::ReadLevel(c.level);
        EXPECT_FALSE(r.asset) << c.level;
        for (const std::string& m : c.mentions) EXPECT_NE(r.error.find(m), std::string::npos) << r.error;
    }
    // The one sound level among the test files, showing that ReadLevel does not simply refuse
    // everything.
    LevelReadResult sound = GameManager::ReadLevel(4);
    ASSERT_TRUE(sound.asset) << sound.error;
    EXPECT_EQ(sound.asset->levelData.characterDatas.size(), 3u);
    // A search that gives up proves nothing: the level is played.
    LevelReadResult unproven = GameManager::ReadLevel(5, {.maxStates = 1});
    EXPECT_TRUE(unproven.asset) << unproven.error;
}

TEST_F(LevelAssetTest, ARefusedLevelNeverReachesTheBoard) {
    for (int level : {1, 2, 3, 5}) {
        PlayerAt(level);
        // Switched on first, so finding it off below shows that the refused load turned it off.
        game->canControl = true;
        testing::internal::CaptureStderr();
        game->LoadLevel();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("Level " + std::to_string(level)), std::string::npos) << err;
        EXPECT_FALSE(game->canControl);
        // 0 means no level is loaded. A refused number must not be left here as if it had been
        // built.
        EXPECT_EQ(game->loadedLevel, 0);
        // No level start was announced and no level controller was asked to build anything.
        EXPECT_TRUE(Events().empty());
        EXPECT_EQ(LevelController::InstanceIfAlive(), nullptr);
    }
}

} // namespace
} // namespace capy

namespace capy {
namespace {

TEST_F(GameManagerTest, TheSceneChangeRoutineActivatesItsSceneOnceLoaded) {
    int builds = 0;
    // LoadAsyncGame(1) picks the second entry of this list, the only one with a builder.
    engine.scenes().SetBuildScenes({{"First", nullptr}, {"Second", [&](Scene& s) {
                                                             ++builds;
                                                             s.AddRoot(std::make_unique<GameObject>("Marker"));
                                                             return true;
                                                         }}});
    // Nothing in the test allows the activation, so the routine has to do that itself once the
    // load reaches its holding point.
    game->StartRoutine(game->LoadAsyncGame(1));
    int frames = 0;
    // The limit of 30 frames turns a scene that never activates into a failed check instead of an
    // endless loop.
    while (engine.scenes().activeScene()->name() != "Second" && frames < 30) {
        engine.Frame();
        ++frames;
    }
    EXPECT_EQ(engine.scenes().activeScene()->name(), "Second");
    EXPECT_GE(frames, 3); // the background load takes its frames before the 0.9 point
    EXPECT_LE(frames, 6);
    // Further frames must not load or build the scene a second time.
    Frames(10);
    EXPECT_EQ(builds, 1);
}

} // namespace
} // namespace capy
