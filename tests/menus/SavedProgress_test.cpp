// Progress lands whole or not at all, and the player is told on screen when it cannot be saved.
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "../platform/IoPoints.h"
#include "../platform/TempDir.h"
#include "ScreenScene.h"
#include "menus/BuyItemMenu.h"
#include "platform/SqliteKeyValueStore.h"

using namespace capy;
using namespace capy::menutest;

namespace {

// A purchase with coins, killed just before each write and each sync the store makes for it:
// the file holds the profile from before it or the whole purchase, never coins spent without
// the boosters bought.
TEST(SavedProgress, APurchaseKilledAtAnyWriteOrSyncIsStoredWholeOrNotAtAll) {
    test::TempDir dir;
    const std::string seed = dir.File("seed.db");
    const std::string file = dir.File("profile.db");
    const char* const keys[] = {"coin", "totalEarn", "amountBooster1"};
    {
        SqliteOpenResult seeded = SqliteKeyValueStore::Open(seed);
        seeded.store->SetInt("bestLevel", 5);
        seeded.store->SetInt("coin", 1000);
        seeded.store->SetInt("totalEarn", 0);
        seeded.store->SetInt("amountBooster1", 0);
    }
    auto stored = [&] {
        SqliteOpenResult reopened = SqliteKeyValueStore::Open(file);
        std::vector<int> values;
        for (const char* key : keys) values.push_back(reopened.store->GetInt(key, -99));
        return values;
    };
    // Every run starts from the seeded profile, closed cleanly.
    auto reseed = [&] {
        for (const char* companion : {"", "-wal", "-shm"}) std::filesystem::remove(file + companion);
        std::filesystem::copy_file(seed, file);
    };
    reseed();
    const std::vector<int> before = stored();
    int price = 0;
    {
        ScreenScene s;
        s.ui->ShowBuyItemMenu(eBooster::Freeze);
        price = UIManager::As<BuyItemMenu>(s.ui->buyItemMenu)->PriceOf(eBooster::Freeze);
    }
    ASSERT_GT(price, 0);
    const std::vector<int> after = {1000 - price, -price, 3};

    bool finished = false;
    int points = 0;
    for (int killAt = 1; !finished && killAt < 60; ++killAt) {
        SCOPED_TRACE("killed before I/O point " + std::to_string(killAt));
        reseed();
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            ScreenScene s;
            test::IoPoints::Install();
            Platform::InstallStore(SqliteKeyValueStore::Open(file).store);
            UserConfig::ResetForTests();
            UserConfig::Instance().Init();
            s.ui->ShowBuyItemMenu(eBooster::Freeze);
            s.Frames(40);
            test::IoPoints::KillAt(killAt);
            ScreenScene::Click(UIManager::As<BuyItemMenu>(s.ui->buyItemMenu)->buyCoinBtn);
            s.Frames(40); // the wallet counts down and the screen closes
            _exit(test::IoPoints::Count() > 100 ? 2 : 0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        ASSERT_TRUE(finished || (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) << status;
        const std::vector<int> found = stored();
        EXPECT_TRUE(found == before || found == after) << testing::PrintToString(found);
        if (finished) {
            EXPECT_EQ(found, after);
        } else {
            ++points;
        }
    }
    EXPECT_TRUE(finished);
    EXPECT_GE(points, 2) << "the purchase reached the file without a write and a sync";
}

// The memory store, saying it is saving or not as the test sets it.
class SwitchedStore final : public KeyValueStore {
public:
    bool saving = true;
    int GetInt(const std::string& k, int d) override { return inner.GetInt(k, d); }
    void SetInt(const std::string& k, int v) override { inner.SetInt(k, v); }
    float GetFloat(const std::string& k, float d) override { return inner.GetFloat(k, d); }
    void SetFloat(const std::string& k, float v) override { inner.SetFloat(k, v); }
    std::string GetString(const std::string& k, const std::string& d) override { return inner.GetString(k, d); }
    void SetString(const std::string& k, const std::string& v) override { inner.SetString(k, v); }
    bool HasKey(const std::string& k) override { return inner.HasKey(k); }
    void DeleteKey(const std::string& k) override { inner.DeleteKey(k); }
    void Checkpoint() override {}
    void Close() override {}
    bool IsSaving() const override { return saving; }

private:
    MemoryKeyValueStore inner;
};

TEST(SavedProgress, ThePlayerIsToldOnceWhenProgressCannotBeSavedButNotOverABoardInPlay) {
    ScreenScene s;
    auto owned = std::make_unique<SwitchedStore>();
    SwitchedStore& store = *owned;
    Platform::InstallStore(std::move(owned));
    auto shown = [&] { return s.Notice() && s.Notice()->gameObject().activeSelf() ? s.Notice()->content : ""; };
    auto close = [&] { s.Notice()->gameObject().SetActive(false); };

    store.saving = false;
    s.game->canControl = true; // a level is being played: its countdown runs
    s.Frames(3);
    EXPECT_EQ(shown(), "");

    // The level ends with another notice up: that one is read first, then ours comes.
    s.game->canControl = false;
    s.ui->ShowNoticeMenu("Not enough coin", false);
    s.Frames(3);
    EXPECT_EQ(shown(), "Not enough coin");
    close();
    s.Frames(1);
    EXPECT_EQ(shown(), "Progress can't be saved on this device right now");
    EXPECT_FALSE(s.Notice()->checkInternet);

    // Once is enough while it stays so.
    close();
    s.Frames(10);
    EXPECT_EQ(shown(), "");

    // Saved again, then refused again: told again.
    store.saving = true;
    s.Frames(1);
    store.saving = false;
    s.Frames(1);
    EXPECT_EQ(shown(), UIManager::NOT_SAVING_NOTICE);
}

} // namespace
