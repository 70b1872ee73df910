/*
 * Tests a key-value store that keeps all its entries as one JSON text under one storage key:
 * saving, batching, damaged texts, refused writes and closing. Each test makes one in-memory map
 * of texts, opens a store on it, changes something, and usually opens another store on the same
 * map to see what was really saved. The tests also reach into that map directly, planting a
 * damaged text or switching refuseWrites, so the order of those steps against Open decides which
 * case is tested.
 */
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/TextKeyValueStore.h"

namespace capy {
namespace {

constexpr const char* KEY = "capy.profile";

// A storage that outlives the stores opened on it, as the browser's outlives a page.
struct SharedStorage : TextStorage {
    // Shared ownership keeps the texts alive when the adapter handed to a store is destroyed. On
    // swaps this default map for the test's own.
    std::shared_ptr<MemoryTextStorage> texts = std::make_shared<MemoryTextStorage>();
    std::optional<std::string> Read(const std::string& key) override { return texts->Read(key); }
    bool Write(const std::string& key, const std::string& text) override { return texts->Write(key, text); }
    void Remove(const std::string& key) override { texts->Remove(key); }
};

std::unique_ptr<SharedStorage> On(const std::shared_ptr<MemoryTextStorage>& texts) {
    auto s = std::make_unique<SharedStorage>();
    s->texts = texts;
    return s;
}

TEST(TextKeyValueStoreTest, EveryWriteIsSavedBeforeItReturnsAndReadsBackOnTheNextPage) {
    auto texts = std::make_shared<MemoryTextStorage>();
    TextStoreOpenResult first = TextKeyValueStore::Open(On(texts));
    first.store->SetInt("coin", 25);
    first.store->SetFloat("time", 0.1f);
    // JSON has no number for infinity, so this value only survives if the store gives it a form of
    // its own.
    first.store->SetFloat("far", INFINITY);
    // Written as text but read back below as an integer array: the two share the comma-separated
    // form.
    first.store->SetString("listNextLevels", "3,4");
    first.store->SetInt("gone", 1);
    first.store->DeleteKey("gone");
    // No close: a reload is a page that simply stops.
    TextStoreOpenResult second = TextKeyValueStore::Open(On(texts));
    EXPECT_EQ(second.message, "");
    EXPECT_EQ(second.store->GetInt("coin"), 25);
    EXPECT_EQ(second.store->GetFloat("time"), 0.1f);
    EXPECT_EQ(second.store->GetFloat("far"), INFINITY);
    EXPECT_EQ(second.store->GetIntArray("listNextLevels"), (std::vector<int>{3, 4}));
    EXPECT_FALSE(second.store->HasKey("gone"));
    // Five keys remain, yet there is one text. That is what lets a single storage write save a
    // whole batch or nothing.
    EXPECT_EQ(texts->texts.size(), 1u);
}

// A win writes several keys; a page closed halfway through must find all of them or none.
TEST(TextKeyValueStoreTest, ABatchIsSavedOnceWhenItsOutermostBatchEnds) {
    auto texts = std::make_shared<MemoryTextStorage>();
    TextStoreOpenResult opened = TextKeyValueStore::Open(On(texts));
    opened.store->SetInt("coin", 1);
    opened.store->Batch([&] {
        opened.store->SetInt("coin", 30);
        // Ending the inner batch must not save, or a page stopping here would keep bestLevel 4 and
        // coin 30 without the rest of the outer batch.
        opened.store->Batch([&] { opened.store->SetInt("bestLevel", 4); });
        // Still the text from before the batch: the nested batch did not save.
        TextStoreOpenResult mid = TextKeyValueStore::Open(On(texts));
        EXPECT_EQ(mid.store->GetInt("coin"), 1);
        EXPECT_FALSE(mid.store->HasKey("bestLevel"));
    });
    TextStoreOpenResult after = TextKeyValueStore::Open(On(texts));
    EXPECT_EQ(after.store->GetInt("coin"), 30);
    EXPECT_EQ(after.store->GetInt("bestLevel"), 4);
}

TEST(TextKeyValueStoreTest, ADamagedProfileIsKeptAsideAndAFreshOneStarts) {
    const struct {
        const char* what;
        std::string saved;
    } cases[] = {
        {"not JSON", "{\"version\":1,\"entries\":{\"coin\":{\"i\":2"},
        {"another format", R"({"version":2,"entries":{}})"},
        {"no entries", R"({"version":1})"},
        {"an entry of no known type", R"({"version":1,"entries":{"coin":{"x":3}}})"},
        {"an integer out of range", R"({"version":1,"entries":{"coin":{"i":4294967296}}})"},
        {"a text where an integer stands", R"({"version":1,"entries":{"coin":{"i":"12"}}})"},
    };
    // Each text parses less or more far, but all are rejected whole: no entry is salvaged.
    // 4294967296 is 2^32, which would become 0 if it were cut to 32 bits, so the range has to be
    // checked before narrowing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto texts = std::make_shared<MemoryTextStorage>();
        texts->texts[KEY] = c.saved;
        TextStoreOpenResult opened = TextKeyValueStore::Open(On(texts));
        EXPECT_FALSE(opened.store->HasKey("coin"));
        // An assertion that stops the test, because the iterator below needs a second entry to
        // point at.
        ASSERT_EQ(texts->texts.size(), 2u);
        // KEY is a prefix of the name the copy gets, so in key order KEY comes first and the copy
        // second.
        const auto aside = std::next(texts->texts.begin());
        EXPECT_EQ(aside->first.rfind(std::string(KEY) + ".damaged-", 0), 0u);
        EXPECT_EQ(aside->second, c.saved);
        EXPECT_NE(opened.message.find(aside->first), std::string::npos) << opened.message;
        // The fresh profile is saved at once and reads cleanly next time.
        opened.store->SetInt("coin", 5);
        TextStoreOpenResult again = TextKeyValueStore::Open(On(texts));
        EXPECT_EQ(again.message, "");
        EXPECT_EQ(again.store->GetInt("coin"), 5);
    }
}

TEST(TextKeyValueStoreTest, RefusedWritesStayForTheRunAreReportedOnceAndLandAtTheNextWriteOrCheckpoint) {
    for (const bool byCheckpoint : {false, true}) {
        SCOPED_TRACE(byCheckpoint ? "checkpoint" : "next write");
        auto texts = std::make_shared<MemoryTextStorage>();
        TextStoreOpenResult opened = TextKeyValueStore::Open(On(texts));
        EXPECT_TRUE(opened.store->IsSaving());
        // Refusal starts after Open, so the store begins in its normal saving state and loses it
        // at the first write.
        texts->refuseWrites = true;
        opened.store->SetInt("coin", 7);
        opened.store->SetInt("coin", 8);
        EXPECT_EQ(opened.store->GetInt("coin"), 8);
        EXPECT_FALSE(opened.store->IsSaving());
        EXPECT_EQ(opened.store->TakeMessages().size(), 1u);
        texts->refuseWrites = false;
        if (byCheckpoint) opened.store->Checkpoint();
        else opened.store->SetInt("bestLevel", 3);
        EXPECT_TRUE(opened.store->IsSaving());
        // Either way the later value 8 lands, even when the new write was to bestLevel, because a
        // save carries all entries and not just the changed one.
        EXPECT_EQ(TextKeyValueStore::Open(On(texts)).store->GetInt("coin"), 8);
    }
}

TEST(TextKeyValueStoreTest, ADamagedProfileThatCannotBeKeptAsideIsNeverWrittenOver) {
    const std::string damaged = "{\"version\":1,\"entries\":{\"coin\":{\"i\":2";
    auto texts = std::make_shared<MemoryTextStorage>();
    texts->texts[KEY] = damaged;
    // Set before Open, so that the attempt to copy the damaged text aside is the write that fails.
    texts->refuseWrites = true;
    TextStoreOpenResult opened = TextKeyValueStore::Open(On(texts));
    EXPECT_NE(opened.message.find("left as it is"), std::string::npos) << opened.message;
    texts->refuseWrites = false; // room again: still nothing goes over the damaged profile
    opened.store->SetInt("coin", 5);
    opened.store->Checkpoint();
    // The store still works in memory for this run; only saving stays off, even after the storage
    // accepts writes again.
    EXPECT_EQ(opened.store->GetInt("coin"), 5);
    EXPECT_FALSE(opened.store->IsSaving());
    EXPECT_EQ(texts->texts.size(), 1u);
    EXPECT_EQ(texts->texts[KEY], damaged);
}

TEST(TextKeyValueStoreTest, AClosedStoreReadsDefaultsAndRefusesWrites) {
    auto texts = std::make_shared<MemoryTextStorage>();
    TextStoreOpenResult opened = TextKeyValueStore::Open(On(texts));
    opened.store->SetInt("coin", 3);
    opened.store->Close();
    // Closing twice must be harmless and add no message, since exactly one is expected below, for
    // the refused write.
    opened.store->Close();
    EXPECT_EQ(opened.store->GetInt("coin", -1), -1);
    opened.store->SetInt("coin", 9);
    EXPECT_EQ(opened.store->TakeMessages().size(), 1u);
    EXPECT_EQ(TextKeyValueStore::Open(On(texts)).store->GetInt("coin"), 3);
}

} // namespace
} // namespace capy
