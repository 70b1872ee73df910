/*
 * Runs one set of tests against three key-value stores, so that a difference in their behaviour
 * fails here. A small maker type opens each store, and the typed fixture holds the maker and its
 * store for the length of a test. The tests cover batches, changes of type, defaults for missing
 * or mismatched values, and integer arrays. A last plain test checks the text form of arrays
 * without a store.
 */
#include <climits>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "platform/KeyValueStore.h"
#include "platform/SqliteKeyValueStore.h"
#include "platform/TextKeyValueStore.h"

namespace capy {
namespace {

struct MemoryStore {
    std::unique_ptr<KeyValueStore> Make() { return std::make_unique<MemoryKeyValueStore>(); }
};

struct SqliteStore {
    test::TempDir dir;
    std::unique_ptr<KeyValueStore> Make() {
        SqliteOpenResult opened = SqliteKeyValueStore::Open(dir.File("profile.db"));
        EXPECT_EQ(opened.message, "");
        // Makes sure the file is really in use; a store kept in memory could pass the other tests
        // without touching the disk.
        EXPECT_FALSE(opened.store->IsInMemoryOnly());
        return std::move(opened.store);
    }
};

struct TextStore {
    std::unique_ptr<KeyValueStore> Make() {
        TextStoreOpenResult opened = TextKeyValueStore::Open(std::make_unique<MemoryTextStorage>());
        EXPECT_EQ(opened.message, "");
        return std::move(opened.store);
    }
};

// Every store must behave alike: the game runs on the desktop one or the browser one, its tests
// on the memory one.
template <typename Maker>
class KeyValueStoreTest : public testing::Test {
protected:
    // Must stay before store: it is needed to create it, and being destroyed after it, the maker's
    // temporary directory outlives the open database.
    Maker maker;
    std::unique_ptr<KeyValueStore> store = maker.Make();
};

using Stores = testing::Types<MemoryStore, SqliteStore, TextStore>;
TYPED_TEST_SUITE(KeyValueStoreTest, Stores);

TYPED_TEST(KeyValueStoreTest, WritesInABatchReadBackAtOnceAndStayAfterIt) {
    // The this-> is needed because the base class depends on the template parameter, so the bare
    // name would not be found there.
    KeyValueStore& s = *this->store;
    s.SetInt("gone", 1);
    s.Batch([&] {
        s.SetInt("coin", 7);
        EXPECT_EQ(s.GetInt("coin"), 7);
        // A batch inside a batch. Its end must not upset the outer one, which goes on to write and
        // delete.
        s.Batch([&] { s.SetFloat("time", 0.5f); });
        s.SetIntArray("ListNextLevels", {12, 30});
        s.DeleteKey("gone");
        EXPECT_FALSE(s.HasKey("gone"));
    });
    s.SetInt("winLevel", 1);
    EXPECT_EQ(s.GetInt("coin"), 7);
    EXPECT_EQ(s.GetFloat("time"), 0.5f);
    EXPECT_EQ(s.GetIntArray("ListNextLevels"), (std::vector<int>{12, 30}));
    EXPECT_FALSE(s.HasKey("gone"));
    EXPECT_EQ(s.GetInt("winLevel"), 1);
}

TYPED_TEST(KeyValueStoreTest, ValuesReadBackAndTheLastWriteDecidesTheType) {
    KeyValueStore& s = *this->store;
    EXPECT_FALSE(s.HasKey("coin"));
    EXPECT_EQ(s.GetInt("coin", 42), 42);

    s.SetInt("min", INT_MIN);
    s.SetInt("max", INT_MAX);
    s.SetFloat("time", 0.1f);
    // The length 9 is given because the text contains a zero byte; without it the string would end
    // after 7 bytes.
    s.SetString("text", std::string("caf\xc3\xa9 a\0b", 9));
    s.SetString("empty", "");
    EXPECT_EQ(s.GetInt("min"), INT_MIN);
    EXPECT_EQ(s.GetInt("max"), INT_MAX);
    EXPECT_EQ(s.GetFloat("time"), 0.1f);
    EXPECT_EQ(s.GetString("text"), std::string("caf\xc3\xa9 a\0b", 9));
    // A stored empty string counts as present, so the default is not used.
    EXPECT_EQ(s.GetString("empty", "default"), "");
    EXPECT_TRUE(s.HasKey("empty"));

    s.SetString("max", "now text");
    EXPECT_EQ(s.GetInt("max", -1), -1);
    EXPECT_EQ(s.GetString("max"), "now text");

    s.DeleteKey("max");
    s.DeleteKey("never-written");
    EXPECT_FALSE(s.HasKey("max"));
    EXPECT_EQ(s.GetString("max", "gone"), "gone");
}

TYPED_TEST(KeyValueStoreTest, ReadingAnotherTypeGivesTheDefault) {
    KeyValueStore& s = *this->store;
    s.SetInt("int", 5);
    s.SetFloat("float", 2.5f);
    s.SetString("text", "7");
    // Nothing is converted: the text "7" is not read as the number 7, nor is 2.5 cut to 2.
    EXPECT_EQ(s.GetInt("text", -1), -1);
    EXPECT_EQ(s.GetInt("float", -1), -1);
    EXPECT_EQ(s.GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(s.GetFloat("text", -1.0f), -1.0f);
    EXPECT_EQ(s.GetString("int", "d"), "d");
    EXPECT_EQ(s.GetString("float", "d"), "d");
    EXPECT_TRUE(s.GetIntArray("int").empty());
    EXPECT_TRUE(s.GetIntArray("float").empty());
}

TYPED_TEST(KeyValueStoreTest, IntArraysReadBackInOrder) {
    KeyValueStore& s = *this->store;
    EXPECT_TRUE(s.GetIntArray("ListNextLevels").empty());
    const std::vector<std::vector<int>> cases = {
        {},
        {17},
        {40, 10, 10, -3, 0, INT_MIN, INT_MAX},
        {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
    };
    for (const auto& values : cases) {
        s.SetIntArray("ListNextLevels", values);
        EXPECT_EQ(s.GetIntArray("ListNextLevels"), values);
    }
    // A shorter list replaces a longer one whole.
    s.SetIntArray("ListNextLevels", {31});
    EXPECT_EQ(s.GetIntArray("ListNextLevels"), std::vector<int>{31});
}

TYPED_TEST(KeyValueStoreTest, TextThatIsNoIntArrayReadsEmpty) {
    KeyValueStore& s = *this->store;
    // Stored text can be read as an array, but one bad piece empties the whole result: "1,x" does
    // not give {1}. The value 2147483648 is INT_MAX + 1.
    for (const char* text : {"1,,2", "1,x", "12,", "2147483648", "1;2", "0x10"}) {
        s.SetString("list", text);
        EXPECT_TRUE(s.GetIntArray("list").empty()) << text;
    }
}

TEST(IntArrayText, DecodesExactlyWhatEncodeWrites) {
    const struct {
        const char* text;
        // nullopt stands for malformed text, as opposed to a valid empty list: a blank decodes to
        // an empty vector, a lone comma to nullopt.
        std::optional<std::vector<int>> values;
    } cases[] = {
        {"", std::vector<int>{}},
        {" ", std::vector<int>{}},
        {"5", std::vector<int>{5}},
        {" 1 , -2 ", std::vector<int>{1, -2}},
        {"-2147483648,2147483647", std::vector<int>{INT_MIN, INT_MAX}},
        {",", std::nullopt},
        {"1,", std::nullopt},
        {"+1", std::nullopt},
        {"1 2", std::nullopt},
        {"-2147483649", std::nullopt},
        {"3.5", std::nullopt},
    };
    // Spaces around a number are accepted, though EncodeIntArray puts none between its values. A
    // plus sign, two numbers without a comma or a value outside int refuses the whole text.
    for (const auto& c : cases) EXPECT_EQ(KeyValueStore::DecodeIntArray(c.text), c.values) << '"' << c.text << '"';
    EXPECT_EQ(KeyValueStore::EncodeIntArray({10, -3, 40}), "10,-3,40");
    EXPECT_EQ(KeyValueStore::EncodeIntArray({}), "");
}

} // namespace
} // namespace capy
