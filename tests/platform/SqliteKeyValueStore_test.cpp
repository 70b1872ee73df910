/*
 * Checks that the SQLite store keeps a player's values through clean closes, kills and damaged
 * files. A typical test opens a store in a temporary folder, writes, ends it by Close(), scope end
 * or SIGKILL, and opens the same path again to see what reached the disk. Trouble is told in two
 * places: SqliteOpenResult::message for what Open() met, and TakeMessages() for what happened
 * later. The damage tests also expect the old bytes to survive beside the file under a ".damaged-"
 * name, which DamagedCopies looks for.
 */
#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "platform/SqliteKeyValueStore.h"

namespace capy {
namespace {

namespace fs = std::filesystem;

// Files beside `file` whose names start with "<file>.damaged-" and end in `suffix`.
std::vector<std::string> DamagedCopies(const std::string& file, const std::string& suffix = "") {
    std::vector<std::string> found;
    const std::string prefix = fs::path(file).filename().string() + ".damaged-";
    for (const auto& entry : fs::directory_iterator(fs::path(file).parent_path())) {
        const std::string name = entry.path().filename().string();
        const bool isCompanion = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
        if (!name.starts_with(prefix)) continue;
        // Without a suffix the companion logs are left out, so one damaged store counts as one
        // copy even when its "-wal" moved along with it; with "-wal" the logs alone are returned.
        if (suffix.empty() ? isCompanion : !name.ends_with(suffix)) continue;
        found.push_back(entry.path().string());
    }
    return found;
}

// A closed store file holding `count` keys with long values, so it spans many pages.
void WriteFullStore(const std::string& file, int count) {
    SqliteOpenResult opened = SqliteKeyValueStore::Open(file);
    for (int i = 0; i < count; ++i) opened.store->SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
    opened.store->SetInt("coin", 99);
}

class SqliteStoreTest : public testing::Test {
protected:
    // Must stay above `file`, whose initialiser calls dir.File(); members are initialised in the
    // order they are declared.
    test::TempDir dir;
    std::string file = dir.File("profile.db");
};

TEST_F(SqliteStoreTest, ValuesSurviveCloseAndReopen) {
    {
        SqliteOpenResult opened = SqliteKeyValueStore::Open(file);
        ASSERT_EQ(opened.message, "");
        KeyValueStore& s = *opened.store;
        s.SetInt("coin", 120);
        s.SetFloat("startTimeResetLive", 12.25f);
        s.SetString("lastTimeOpen", "2026-01-02 03:04:05");
        s.SetIntArray("ListNextLevels", {12, 30, 18});
        // Written and then deleted, so the reopened store shows that a deletion reaches the disk
        // just as a value does.
        s.SetInt("gone", 1);
        s.DeleteKey("gone");
        s.Close();
        s.Close();
    }
    SqliteOpenResult reopened = SqliteKeyValueStore::Open(file);
    EXPECT_EQ(reopened.message, "");
    KeyValueStore& s = *reopened.store;
    EXPECT_EQ(s.GetInt("coin"), 120);
    EXPECT_EQ(s.GetFloat("startTimeResetLive"), 12.25f);
    EXPECT_EQ(s.GetString("lastTimeOpen"), "2026-01-02 03:04:05");
    EXPECT_EQ(s.GetIntArray("ListNextLevels"), (std::vector<int>{12, 30, 18}));
    EXPECT_FALSE(s.HasKey("gone"));
    EXPECT_TRUE(DamagedCopies(file).empty());
}

TEST_F(SqliteStoreTest, WriteSurvivesAProcessKilledRightAfterIt) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // No close, no destructor: the process dies the moment the write has returned.
        SqliteOpenResult opened = SqliteKeyValueStore::Open(file);
        opened.store->SetIntArray("ListNextLevels", {22, 14});
        opened.store->SetInt("coin", 777);
        std::raise(SIGKILL);
        // Reached only if the signal did not end the child. _exit skips destructors and the rest
        // of the test run, which would otherwise go on twice and remove the parent's temporary
        // folder.
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Proves that the child got as far as its own SIGKILL; a crash or an early exit before the
    // writes would otherwise look like lost data.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    SqliteOpenResult reopened = SqliteKeyValueStore::Open(file);
    EXPECT_EQ(reopened.message, "");
    EXPECT_EQ(reopened.store->GetInt("coin"), 777);
    EXPECT_EQ(reopened.store->GetIntArray("ListNextLevels"), (std::vector<int>{22, 14}));
}

TEST_F(SqliteStoreTest, ABatchIsKeptWholeOrNotAtAllWhenTheProcessIsKilled) {
    struct Case {
        const char* name;
        bool killInside;
    };
    for (const Case c : {Case{"killed inside the batch", true}, Case{"killed after it", false}}) {
        SCOPED_TRACE(c.name);
        test::TempDir caseDir;
        const std::string path = caseDir.File("profile.db");
        // The unnamed result is destroyed at the end of this statement, so no SQLite connection is
        // open across the fork below. SQLite does not allow a connection to be carried into a
        // child process.
        SqliteKeyValueStore::Open(path).store->SetInt("coin", 5);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            SqliteOpenResult opened = SqliteKeyValueStore::Open(path);
            KeyValueStore& s = *opened.store;
            s.Batch([&] {
                s.SetInt("coin", 25);
                // A batch inside joins the outer one and commits with it.
                s.Batch([&] { s.SetInt("bestLevel", 4); });
                s.SetString("lastTimeOpen", "2026-01-02 03:04:05");
                s.DeleteKey("gone");
                // The last step of the outer batch: its writes have all been issued but the batch
                // has not ended, so none of them may be found later, not even bestLevel from the
                // inner batch.
                if (c.killInside) std::raise(SIGKILL);
            });
            s.SetInt("winLevel", 1); // on its own again
            std::raise(SIGKILL);
            _exit(1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        SqliteOpenResult reopened = SqliteKeyValueStore::Open(path);
        EXPECT_EQ(reopened.message, "");
        KeyValueStore& s = *reopened.store;
        // Killed inside, coin is still the 5 from before the fork and the other keys are absent;
        // killed after, coin is 25 and the keys written in and after the batch are there.
        EXPECT_EQ(s.GetInt("coin"), c.killInside ? 5 : 25);
        EXPECT_EQ(s.HasKey("bestLevel"), !c.killInside);
        EXPECT_EQ(s.HasKey("lastTimeOpen"), !c.killInside);
        EXPECT_EQ(s.HasKey("winLevel"), !c.killInside);
    }
}

TEST_F(SqliteStoreTest, CheckpointPutsEverythingInTheMainFile) {
    SqliteOpenResult opened = SqliteKeyValueStore::Open(file);
    opened.store->SetInt("bestLevel", 17);
    opened.store->Checkpoint();
    // The log file still exists while the store is open, since file_size would throw if it were
    // missing, but the checkpoint has emptied it.
    EXPECT_EQ(fs::file_size(file + "-wal"), 0u);

    // The main file alone, without its log, now holds the write.
    const std::string copy = dir.File("copy.db");
    fs::copy_file(file, copy);
    SqliteOpenResult fromCopy = SqliteKeyValueStore::Open(copy);
    EXPECT_EQ(fromCopy.message, "");
    EXPECT_EQ(fromCopy.store->GetInt("bestLevel"), 17);
    EXPECT_TRUE(opened.store->TakeMessages().empty());
}

TEST_F(SqliteStoreTest, DamagedFileIsKeptAsideAndAFreshStoreStarts) {
    const struct {
        const char* name;
        void (*damage)(const std::string& file);
    } cases[] = {
        {"garbage bytes", [](const std::string& f) { test::WriteBytes(f, std::string(5000, '\x5a')); }},
        {"short garbage", [](const std::string& f) { test::WriteBytes(f, "not a database"); }},
        {"truncated database",
         [](const std::string& f) {
             WriteFullStore(f, 300);
             // Cutting the file in half leaves the header in place but takes away pages that the
             // header and the tree still count on.
             fs::resize_file(f, fs::file_size(f) / 2);
         }},
        {"overwritten header",
         [](const std::string& f) {
             WriteFullStore(f, 10);
             std::string bytes = test::ReadBytes(f);
             // A SQLite file begins with a 16-byte format string. The replacement is also 16
             // characters long, so nothing behind it shifts and only the recognition of the file
             // is broken.
             bytes.replace(0, 16, "GARBAGE-HEADER!!");
             test::WriteBytes(f, bytes);
         }},
        {"damaged table page",
         [](const std::string& f) {
             WriteFullStore(f, 300);
             std::string bytes = test::ReadBytes(f);
             // Spoils the middle and leaves the header intact, so Open() has to look beyond the
             // header to notice the damage.
             bytes.replace(bytes.size() / 2, 3000, std::string(3000, '\xff'));
             test::WriteBytes(f, bytes);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir caseDir;
        const std::string path = caseDir.File("profile.db");
        c.damage(path);
        // Read before Open(), which moves the file away and starts a new one at the same path; the
        // kept copy is compared with these bytes.
        const std::string damagedBytes = test::ReadBytes(path);

        SqliteOpenResult opened = SqliteKeyValueStore::Open(path);
        const std::vector<std::string> kept = DamagedCopies(path);
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(test::ReadBytes(kept[0]), damagedBytes);
        EXPECT_NE(opened.message.find("damaged"), std::string::npos) << opened.message;
        EXPECT_NE(opened.message.find(kept[0]), std::string::npos) << opened.message;
        ASSERT_FALSE(opened.store->IsInMemoryOnly());
        EXPECT_FALSE(opened.store->HasKey("coin"));

        opened.store->SetInt("coin", 5);
        opened.store->Close();
        SqliteOpenResult reopened = SqliteKeyValueStore::Open(path);
        EXPECT_EQ(reopened.message, "");
        EXPECT_EQ(reopened.store->GetInt("coin"), 5);
    }
}

TEST_F(SqliteStoreTest, DamageFoundWhileRunningStartsAFreshStoreAndKeepsTheWrite) {
    SqliteOpenResult running = SqliteKeyValueStore::Open(file);
    running.store->SetInt("coin", 1);
    {
        // A second writer changes the file under the running store, so its cached pages are stale.
        SqliteOpenResult other = SqliteKeyValueStore::Open(file);
        for (int i = 0; i < 300; ++i) other.store->SetString("key" + std::to_string(i), std::string(200, 'x'));
        other.store->Checkpoint();
    }
    std::string bytes = test::ReadBytes(file);
    // The first 4096 bytes stay, so the file still begins like a database, and everything behind
    // them turns to 0xff. The running store learns of it only when it next uses the file.
    bytes.replace(4096, bytes.size() - 4096, std::string(bytes.size() - 4096, '\xff'));
    test::WriteBytes(file, bytes);

    // This write meets the damage. The store must move the file aside, start afresh and still
    // carry the write out, so coin ends as 2, while key7, which was only in the damaged file, is
    // gone.
    running.store->SetInt("coin", 2);
    const std::vector<std::string> messages = running.store->TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("damaged"), std::string::npos) << messages[0];
    ASSERT_EQ(DamagedCopies(file).size(), 1u);
    EXPECT_EQ(test::ReadBytes(DamagedCopies(file)[0]), bytes);
    EXPECT_EQ(running.store->GetInt("coin"), 2);
    EXPECT_FALSE(running.store->HasKey("key7"));
    running.store->Close();
    EXPECT_EQ(SqliteKeyValueStore::Open(file).store->GetInt("coin"), 2);
}

TEST_F(SqliteStoreTest, CompanionLogMovesWithTheDamagedFile) {
    test::WriteBytes(file, std::string(4096, '\x01'));
    // SQLite finds a log by the name of its database, so an old "-wal" left behind would be paired
    // with the fresh file. It has to move too, under the matching name checked below.
    test::WriteBytes(file + "-wal", "old log bytes");
    SqliteOpenResult opened = SqliteKeyValueStore::Open(file);
    const std::vector<std::string> logs = DamagedCopies(file, "-wal");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(test::ReadBytes(logs[0]), "old log bytes");
    EXPECT_EQ(logs[0], DamagedCopies(file).at(0) + "-wal");
    opened.store->SetInt("coin", 3);
    EXPECT_EQ(opened.store->GetInt("coin"), 3);
}

TEST_F(SqliteStoreTest, RepeatedDamageKeepsEveryDamagedFile) {
    // Two damages within the same second must not overwrite the first kept copy.
    for (const char* garbage : {"first garbage", "second garbage"}) {
        test::WriteBytes(file, std::string(garbage) + std::string(2000, '#'));
        SqliteOpenResult opened = SqliteKeyValueStore::Open(file);
        EXPECT_FALSE(opened.message.empty());
    }
    std::vector<std::string> kept;
    // Fourteen characters tell the two apart: "first garbage" has 13, so one '#' of the padding
    // comes along, and "second garbage" has exactly 14. They are sorted because a directory is
    // listed in no fixed order.
    for (const std::string& copy : DamagedCopies(file)) kept.push_back(test::ReadBytes(copy).substr(0, 14));
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first garbage#", "second garbage"}));
}

TEST_F(SqliteStoreTest, UnusablePathKeepsTheProfileInMemoryWithAMessage) {
    // A plain file where a folder is needed makes the path unusable for any user, root included,
    // which permissions alone would not do.
    test::WriteBytes(dir.File("plain-file"), "x");
    SqliteOpenResult opened = SqliteKeyValueStore::Open(dir.File("plain-file/profile.db"));
    EXPECT_TRUE(opened.store->IsInMemoryOnly());
    EXPECT_NE(opened.message.find("memory only"), std::string::npos) << opened.message;
    opened.store->SetInt("coin", 8);
    EXPECT_EQ(opened.store->GetInt("coin"), 8);
    EXPECT_EQ(test::ReadBytes(dir.File("plain-file")), "x");
}

TEST_F(SqliteStoreTest, MissingFolderIsCreated) {
    const std::string nested = dir.File("a/b/profile.db");
    SqliteOpenResult opened = SqliteKeyValueStore::Open(nested);
    EXPECT_EQ(opened.message, "");
    EXPECT_FALSE(opened.store->IsInMemoryOnly());
    EXPECT_TRUE(fs::exists(nested));
}

TEST_F(SqliteStoreTest, WritesAfterCloseAreRefusedAloud) {
    SqliteOpenResult opened = SqliteKeyValueStore::Open(file);
    opened.store->SetInt("coin", 1);
    opened.store->Close();
    opened.store->SetInt("coin", 2);
    // After Close() a read gives the caller's default, neither the saved 1 nor the refused 2. The
    // refusal shows up as one message naming the key, and the file keeps 1.
    EXPECT_EQ(opened.store->GetInt("coin", -1), -1);
    const std::vector<std::string> messages = opened.store->TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("\"coin\""), std::string::npos) << messages[0];
    EXPECT_EQ(SqliteKeyValueStore::Open(file).store->GetInt("coin"), 1);
}

} // namespace
} // namespace capy
