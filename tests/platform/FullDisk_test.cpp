// The store on a real small disk: a tiny disk stays usable, and a disk that fills up during play
// loses nothing: the changes it refuses are kept, the store says it is not saving, and they land
// whole once there is room again.
#include <sqlite3.h>

#include <filesystem>
#include <iostream>

#include <gtest/gtest.h>

#include "SmallDisk.h"
#include "TempDir.h"
#include "platform/SqliteKeyValueStore.h"

namespace capy {
namespace {

namespace fs = std::filesystem;

// What another program reading the file finds under `key` (-1 for nothing).
int OnFile(const std::string& file, const char* key) {
    sqlite3* db = nullptr;
    // A connection of its own sees what is committed to the file, not what the store still keeps
    // in memory.
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    int value = -1;
    if (sqlite3_prepare_v2(db, "SELECT v FROM kv WHERE k = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
        // SQLITE_STATIC lets SQLite use the caller's bytes without copying them, so `key` must
        // stay alive until the statement is finalized.
        sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
        if (sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_int(stmt, 0);
    }
    // Finalize goes before close: sqlite3_close refuses with SQLITE_BUSY while a statement is
    // open. After a failed prepare the statement is null and finalizing it does nothing.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return value;
}

// The checks run in a forked child, where a gtest failure would not reach the parent. Failures are
// therefore printed and counted in an `int bad` that must be in scope, and the body returns that
// count as the exit status. A failed check does not stop the body.
#define CHECK(condition)                                                                                         \
    do {                                                                                                         \
        if (!(condition)) {                                                                                      \
            std::cerr << __FILE__ << ":" << __LINE__ << ": " #condition "\n";                                   \
            ++bad;                                                                                               \
        }                                                                                                        \
    } while (false)

TEST(FullDisk, ATinyDiskHoldsTheProfileAndEveryChange) {
    test::TempDir dir;
    const std::string file = dir.File("profile.db");
    // The small disk is mounted over `dir.path` inside the child alone, so the reopening and its
    // checks must also happen in this body.
    const int failed = test::OnSmallDisk(dir.path, 64, [&] {
        int bad = 0;
        {
            // `opened` goes out of scope before the file is opened again, so the values checked at
            // the end come from the disk.
            SqliteOpenResult opened = SqliteKeyValueStore::Open(file);
            SqliteKeyValueStore& store = *opened.store;
            CHECK(opened.message.empty());
            // A profile's worth of keys, then a long session of single changes and wins.
            for (int i = 0; i < 45; ++i) store.SetInt("key" + std::to_string(i), i);
            // The last pass leaves coin at 399. Batches run at i = 0, 10, ... 390, so the last one
            // sets bestLevel to 390 / 10 + 1 = 40.
            for (int i = 0; i < 400; ++i) {
                store.SetInt("coin", i);
                if (i % 10 == 0) store.Batch([&] {
                        store.SetInt("bestLevel", i / 10 + 1);
                        store.SetInt("totalSpend", i);
                    });
            }
            CHECK(store.IsSaving());
            // A write refused midway and saved later would still leave IsSaving() true at the end,
            // so any message counts as a failure too.
            for (const std::string& m : store.TakeMessages()) {
                std::cerr << m << "\n";
                ++bad;
            }
        }
        SqliteOpenResult reopened = SqliteKeyValueStore::Open(file);
        CHECK(reopened.message.empty());
        CHECK(reopened.store->GetInt("coin") == 399);
        CHECK(reopened.store->GetInt("bestLevel") == 40);
        CHECK(reopened.store->GetInt("key44") == 44);
        return bad;
    });
    // The skip has to come before the comparison, or the status 77 would be reported as failed
    // checks.
    if (failed == test::NO_SMALL_DISK) GTEST_SKIP() << "no small disk can be mounted here";
    EXPECT_EQ(failed, 0);
}

TEST(FullDisk, ChangesTheFullDiskRefusesAreKeptAndLandWholeOnceThereIsRoom) {
    enum class eRoomBack { NextWrite, Checkpoint, Close };
    const struct {
        const char* name;
        eRoomBack when;
    } cases[] = {{"the next write", eRoomBack::NextWrite},
                 {"the checkpoint at focus loss", eRoomBack::Checkpoint},
                 {"the close", eRoomBack::Close}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const std::string file = dir.File("profile.db");
        // The filler must lie in the mounted folder to use up the same disk as the store.
        const std::string filler = dir.File("filler");
        const int failed = test::OnSmallDisk(dir.path, 256, [&] {
            int bad = 0;
            {
                SqliteOpenResult opened = SqliteKeyValueStore::Open(file);
                SqliteKeyValueStore& store = *opened.store;
                store.SetInt("coin", 100);
                store.SetInt("bestLevel", 7);
                store.Checkpoint(); // an empty log, so the next change needs room
                CHECK(test::FillDisk(filler));

                // A win's bookkeeping on the full disk.
                store.Batch([&] {
                    // Two keys change and one is new, so a half-saved batch would show as a mix,
                    // such as coin 110 beside bestLevel 7.
                    store.SetInt("coin", 110);
                    store.SetInt("bestLevel", 8);
                    store.SetInt("winLevel", 1);
                });
                store.SetInt("amountBooster1", 4);
                CHECK(!store.IsSaving());
                // Two refused writes, the batch and the single change, must give one message
                // between them. Taking it here leaves the later count to the "saved again" message
                // alone.
                const std::vector<std::string> messages = store.TakeMessages();
                CHECK(messages.size() == 1);
                // The emptiness test guards the index, since a failed size check above does not
                // end the body.
                CHECK(!messages.empty() && messages[0].find("kept") != std::string::npos);
                // The game reads what it wrote; the file holds the old profile whole.
                CHECK(store.GetInt("coin") == 110);
                CHECK(store.GetInt("bestLevel") == 8);
                CHECK(OnFile(file, "coin") == 100);
                CHECK(OnFile(file, "bestLevel") == 7);
                CHECK(OnFile(file, "winLevel") == -1);

                // FillDisk has closed the filler, so removing it frees its space at once.
                fs::remove(filler);
                switch (c.when) {
                case eRoomBack::NextWrite:
                    // An unrelated key: writing it must carry the kept changes along.
                    store.SetInt("sound", 0);
                    CHECK(store.IsSaving());
                    CHECK(store.TakeMessages().size() == 1); // saved again
                    break;
                case eRoomBack::Checkpoint:
                    // No new change is made here, so the checkpoint itself has to save what was
                    // kept.
                    store.Checkpoint();
                    CHECK(store.IsSaving());
                    break;
                case eRoomBack::Close: store.Close(); break;
                }
            }
            SqliteOpenResult reopened = SqliteKeyValueStore::Open(file);
            CHECK(reopened.store->GetInt("coin") == 110);
            CHECK(reopened.store->GetInt("bestLevel") == 8);
            CHECK(reopened.store->GetInt("winLevel") == 1);
            CHECK(reopened.store->GetInt("amountBooster1") == 4);
            return bad;
        });
        // This leaves the whole test, not just the current case.
        if (failed == test::NO_SMALL_DISK) GTEST_SKIP() << "no small disk can be mounted here";
        EXPECT_EQ(failed, 0);
    }
}

} // namespace
} // namespace capy
