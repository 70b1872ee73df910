// The store file as the game finds it: a file the game cannot use is kept byte for byte, a file
// or folder it cannot write leaves a profile in memory, another program's lock never holds up
// the game for long and loses nothing.
#include <sqlite3.h>

#include <csignal>

#include <chrono>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "platform/SqliteKeyValueStore.h"

namespace capy {
namespace {

namespace fs = std::filesystem;

// Runs SQL on a connection of the test's own, as another program would.
struct OtherProgram {
    sqlite3* db = nullptr;
    explicit OtherProgram(const std::string& file) { sqlite3_open(file.c_str(), &db); }
    ~OtherProgram() { sqlite3_close(db); }
    int Exec(const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); }
};

std::vector<std::string> Kept(const std::string& file) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(fs::path(file).parent_path())) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(fs::path(file).filename().string() + ".damaged-") && !name.ends_with("-wal") &&
            !name.ends_with("-shm"))
            found.push_back(entry.path().string());
    }
    return found;
}

TEST(StoreAsFound, AFileTheGameCannotUseIsKeptExactlyAsFound) {
    const struct {
        const char* name;
        const char* sql;
        const char* said = ""; // in the message, besides the name it was kept under
    } cases[] = {
        {"newer schema",
         "CREATE TABLE kv(k TEXT PRIMARY KEY, v) WITHOUT ROWID; INSERT INTO kv VALUES('coin', 5);"
         "PRAGMA user_version=2;",
         "written by a newer version"},
        // No version of the game writes a negative one: damage, not the future.
        {"negative schema",
         "CREATE TABLE kv(k TEXT PRIMARY KEY, v) WITHOUT ROWID; INSERT INTO kv VALUES('coin', 5);"
         "PRAGMA user_version=-3;",
         "is damaged (its schema version -3 is not one the game ever writes)"},
        {"kv of another layout",
         "CREATE TABLE kv(key TEXT, value TEXT, extra INT); INSERT INTO kv VALUES('a', 'b', 1);"},
        {"another program's tables",
         "CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT); INSERT INTO notes VALUES(1, 'x');"},
        {"our schema without its table", "CREATE TABLE other(a); PRAGMA user_version=1;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const std::string file = dir.File("profile.db");
        {
            OtherProgram other(file);
            ASSERT_EQ(other.Exec(c.sql), SQLITE_OK) << sqlite3_errmsg(other.db);
        }
        const std::string found = test::ReadBytes(file);

        SqliteOpenResult opened = SqliteKeyValueStore::Open(file);
        const std::vector<std::string> kept = Kept(file);
        ASSERT_EQ(kept.size(), 1u) << opened.message;
        // Not switched to the write-ahead log, not stamped with our schema: the very bytes found.
        EXPECT_EQ(test::ReadBytes(kept[0]), found);
        EXPECT_FALSE(fs::exists(kept[0] + "-wal"));
        EXPECT_NE(opened.message.find(kept[0]), std::string::npos) << opened.message;
        EXPECT_NE(opened.message.find(c.said), std::string::npos) << opened.message;
        opened.store->SetInt("coin", 3);
        EXPECT_EQ(opened.store->GetInt("coin"), 3);
    }
}

// Runs `body` in a child process without root's power to write anything, so that file and
// folder permissions hold; the child's exit status is the number of failed checks.
int AsUnprivileged(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

TEST(StoreAsFound, AReadOnlyStoreIsReadAsItIsToldOnceAndTheChangesLiveInMemory) {
    const struct {
        const char* name;
        bool fileReadOnly;
        bool folderReadOnly;
        bool logBeside; // killed while running: its log and shared memory are still there
    } cases[] = {{"read-only file", true, false, false},
                 {"read-only folder", false, true, false},
                 {"both", true, true, false},
                 {"read-only folder, the log beside the file", false, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const std::string file = dir.File("profile.db");
        if (c.logBeside) {
            const pid_t child = fork();
            if (child == 0) {
                SqliteOpenResult first = SqliteKeyValueStore::Open(file);
                first.store->SetInt("coin", 40);
                first.store->SetInt("bestLevel", 7);
                std::raise(SIGKILL);
            }
            waitpid(child, nullptr, 0);
            ASSERT_TRUE(fs::exists(file + "-wal"));
        } else {
            SqliteOpenResult first = SqliteKeyValueStore::Open(file);
            first.store->SetInt("coin", 40);
            first.store->SetInt("bestLevel", 7);
        }
        const std::string found = test::ReadBytes(file);
        chmod(dir.path.c_str(), c.folderReadOnly ? 0555 : 0777);
        chmod(file.c_str(), c.fileReadOnly ? 0444 : 0666);
        const int failed = AsUnprivileged([&] {
            int bad = 0;
            SqliteOpenResult opened = SqliteKeyValueStore::Open(file);
            bad += !opened.store->IsInMemoryOnly();
            bad += opened.store->IsSaving();
            bad += opened.message.find("read-only") == std::string::npos;
            bad += opened.message.find("memory only") == std::string::npos;
            // The saved progress stays in view, never a blank profile.
            bad += opened.store->GetInt("coin") != 40;
            bad += opened.store->GetInt("bestLevel") != 7;
            opened.store->SetInt("coin", 41);
            bad += opened.store->GetInt("coin") != 41;
            opened.store->Checkpoint();
            // Every write works in memory, so nothing more is said.
            bad += !opened.store->TakeMessages().empty();
            return bad;
        });
        chmod(dir.path.c_str(), 0700);
        EXPECT_EQ(failed, 0);
        EXPECT_EQ(test::ReadBytes(file), found);
        EXPECT_TRUE(Kept(file).empty());
    }
}

TEST(StoreAsFound, ALockHeldByAnotherProgramDelaysWritesButLosesNone) {
    test::TempDir dir;
    const std::string file = dir.File("profile.db");
    SqliteOpenResult opened = SqliteKeyValueStore::Open(file);
    SqliteKeyValueStore& store = *opened.store;
    store.SetInt("coin", 1);

    OtherProgram other(file);
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    for (int i = 2; i <= 50; ++i) store.SetInt("coin", i);
    store.SetString("name", "kept");
    store.DeleteKey("name");
    store.SetInt("bestLevel", 6);
    EXPECT_EQ(store.GetInt("coin"), 50);
    EXPECT_FALSE(store.HasKey("name"));
    const std::vector<std::string> messages = store.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("locked"), std::string::npos) << messages[0];

    // Once the other program lets go, the next write saves everything kept.
    ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
    store.SetInt("amountOpen", 3);
    {
        SqliteOpenResult reader = SqliteKeyValueStore::Open(file);
        EXPECT_EQ(reader.store->GetInt("coin"), 50);
        EXPECT_EQ(reader.store->GetInt("bestLevel"), 6);
        EXPECT_EQ(reader.store->GetInt("amountOpen"), 3);
        EXPECT_FALSE(reader.store->HasKey("name"));
    }

    // Still locked at the end: closing waits for the lock, then saves.
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    store.SetInt("coin", 77);
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        other.Exec("COMMIT");
    });
    store.Close();
    release.join();
    EXPECT_EQ(SqliteKeyValueStore::Open(file).store->GetInt("coin"), 77);
}

} // namespace
} // namespace capy
