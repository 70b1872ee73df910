/*
 * Tests the player's profile, a single shared instance that loads its fields from the platform's
 * key-value store in Init and writes changes back through its setters. The fixture installs an
 * in-memory store, and Start imitates a restart by resetting the instance and loading it again
 * from that same store. Tests therefore either set through the profile and look in the store, or
 * plant values in the store and look at the profile after Start. The table from UserConfig::Fields
 * drives the checks of keys, types and defaults, so a changed row shows up here.
 */
#include <algorithm>
#include <chrono>
#include <climits>
#include <ctime>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Random.h"
#include "platform/Platform.h"
#include "profile/UserConfig.h"

namespace capy {
namespace {

// Each test gets an empty store and an unloaded profile. The constructor does not call Init, so a
// test that needs loaded values has to call Start first.
class UserConfigTest : public testing::Test {
protected:
    UserConfigTest() {
        auto memory = std::make_unique<MemoryKeyValueStore>();
        // The raw pointer has to be taken before the move, which hands ownership to Platform.
        store = memory.get();
        Platform::InstallStore(std::move(memory));
        UserConfig::ResetForTests();
    }
    ~UserConfigTest() override {
        // The profile and the platform services are global to the process, so both are put back,
        // or the next test would inherit this one's state.
        UserConfig::ResetForTests();
        Platform::ResetToLocal();
    }

    // A new process on the same store: a fresh profile, loaded.
    UserConfig& Start() {
        UserConfig::ResetForTests();
        UserConfig::Instance().Init();
        return UserConfig::Instance();
    }

    // Not owned. It is valid while the installed store stays in Platform, so it must not be used
    // after ResetToLocal.
    MemoryKeyValueStore* store = nullptr;
};

// How the store holds a field, by the type of its member.
std::string StoredType(const UserConfig::Field& row) {
    // The index is the position of the alternative in the variant of member types, so reordering
    // or inserting alternatives there means changing these cases too. Anything past index 4 counts
    // as an integer array.
    switch (row.member.index()) {
    case 0: return "int"; // store-only counters
    case 1: return "int";
    case 2: return "bool";
    case 3: return "float";
    case 4: return "text";
    default: return "int array";
    }
}

TEST_F(UserConfigTest, ConstructionTouchesNoStore) {
    UserConfig& profile = UserConfig::Instance();
    EXPECT_EQ(&profile, &UserConfig::Instance());
    EXPECT_TRUE(profile.isLoading);
    // An unloaded profile reads 0 here and Music is off, while a loaded one on an empty store has
    // level 1 and music on. The test thus also shows that Instance does not load by itself.
    EXPECT_EQ(profile.BestLevel(), 0);
    EXPECT_FALSE(profile.Music());
    EXPECT_EQ(store->Count(), 0u);
}

TEST_F(UserConfigTest, FirstStartOnAnEmptyStore) {
    UserConfig& profile = Start();
    EXPECT_EQ(profile.BestLevel(), 1);
    EXPECT_EQ(profile.CurLevel(), 1);
    EXPECT_EQ(profile.NextLevel(), -1);
    EXPECT_EQ(profile.Coin(), 0);
    EXPECT_EQ(profile.AmountFreeze(), 2);
    EXPECT_EQ(profile.AmountShuffle(), 2);
    EXPECT_EQ(profile.AmountRocket(), 2);
    EXPECT_TRUE(profile.Music());
    EXPECT_TRUE(profile.Sound());
    EXPECT_TRUE(profile.Vibrate());
    EXPECT_TRUE(profile.HasAds());
    EXPECT_FALSE(profile.Rate());
    EXPECT_FALSE(profile.HasInfinityLive());
    EXPECT_TRUE(profile.isNewUser);
    // Init leaves this flag set; finishing the load is not what clears it.
    EXPECT_TRUE(profile.isLoading);
    EXPECT_TRUE(profile.ListNextLevels().empty());
    EXPECT_EQ(store->GetInt("IsFirstPlay"), 1);
    EXPECT_EQ(store->GetInt("amountOpen"), 1);
    // Loading writes nothing but those two: defaults stay defaults.
    EXPECT_EQ(store->Count(), 2u);

    // The second start finds the two keys written by the first, so the user is no longer new and
    // the opening count goes from 1 to 2.
    UserConfig& second = Start();
    EXPECT_FALSE(second.isNewUser);
    EXPECT_EQ(second.AmountOpen(), 2);
    EXPECT_EQ(store->GetInt("amountOpen"), 2);
}

TEST_F(UserConfigTest, SettersClampAndWriteThrough) {
    UserConfig& profile = Start();
    // Wallet values stop at 0 from below and the win streak at 5 from above, so -5 becomes 0 and 7
    // becomes 5. The clamped value is what reaches the store.
    profile.SetCoin(-5);
    profile.SetTicket(-1);
    profile.SetAmountWinStreak(7);
    profile.SetMusic(false);
    profile.SetAmountShuffle(6);
    profile.SetAmountBooster(eBooster::Rocket, 9);
    profile.SetStartTimeResetEnergy(3.5f);
    EXPECT_EQ(profile.Coin(), 0);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(store->GetInt("coin", -1), 0);
    EXPECT_EQ(store->GetInt("ticket", -1), 0);
    EXPECT_EQ(store->GetInt("amountWinStreak"), 5);
    EXPECT_EQ(store->GetInt("music", -1), 0);
    // The named setters and SetAmountBooster lead to the same numbered keys: shuffle is 2 and
    // rocket is 3. The restart below reads each back by the other route.
    EXPECT_EQ(store->GetInt("amountBooster2"), 6);
    EXPECT_EQ(store->GetInt("amountBooster3"), 9);
    // The stored key says Live where the member says Energy. Renaming the key to match would lose
    // the value in existing profiles.
    EXPECT_EQ(store->GetFloat("startTimeResetLive"), 3.5f);

    UserConfig& restarted = Start();
    EXPECT_FALSE(restarted.Music());
    EXPECT_EQ(restarted.AmountWinStreak(), 5);
    EXPECT_EQ(restarted.AmountBooster(eBooster::Shuffle), 6);
    EXPECT_EQ(restarted.AmountRocket(), 9);
    EXPECT_EQ(restarted.StartTimeResetEnergy(), 3.5f);
}

// The stored names, types and defaults as profiles on players' devices hold them.
TEST_F(UserConfigTest, StoredKeysKeepTheirNamesTypesAndDefaults) {
    struct Stored {
        std::string key;
        std::string type;
        std::optional<int> loadedDefault; // nothing: Init does not read it
        bool operator==(const Stored&) const = default;
    };
    // Compared as a whole list, so the order of the table's rows counts too. The defaults are held
    // as integers for every type: 1 stands for a switch that is on, 0 for an empty array or a
    // float of 0.
    const std::vector<Stored> expected = {
        {"bestLevel", "int", 1},
        {"nextLevel", "int", -1},
        {"ListNextLevels", "int array", 0},
        {"coin", "int", 0},
        {"ticket", "int", 0},
        {"amountInter", "int", 0},
        {"amountRw", "int", 0},
        {"dailyLogin", "int", 0},
        {"totalSpend", "int", 0},
        {"totalEarn", "int", 0},
        {"winLevel", "int", 0},
        {"lastTimeShowRate", "int", 0},
        {"amountBooster3", "int", 2},
        {"amountBooster2", "int", 2},
        {"amountBooster1", "int", 2},
        {"amountWinStreak", "int", 0},
        {"amountOpen", "int", 0},
        {"amountLevelChestReceived", "int", 0},
        {"startTimeResetLive", "float", 0},
        {"levelShowRemoveAds", "int", 0},
        {"rate", "bool", 0},
        {"music", "bool", 1},
        {"sound", "bool", 1},
        {"vibrate", "bool", 1},
        {"hints", "bool", 1},
        {"relaxed", "bool", 0},
        {"hasAds", "bool", 1},
        {"hasInfinityLive", "bool", 0},
        {"skinUsing", "int", 0},
        {"live", "int", std::nullopt},
        {"isRacing", "bool", std::nullopt},
        {"amountRace", "int", std::nullopt},
        {"levelStartRace", "int", std::nullopt},
        {"myOrderInRace", "int", std::nullopt},
        {"dayPass", "int", std::nullopt},
        {"startTimeRace", "text", std::nullopt},
        {"startTimePass", "text", std::nullopt},
        {"retendDay", "int", std::nullopt},
        {"dayPlayed", "int", std::nullopt},
    };
    std::vector<Stored> actual;
    for (const UserConfig::Field& row : UserConfig::Fields()) {
        // Transient fields live only in memory, so they must have no key at all.
        if (row.keep == UserConfig::eKeep::Transient) {
            EXPECT_EQ(row.key, nullptr) << row.name;
            continue;
        }
        // Stops the test here because building a std::string from a null key below would be
        // undefined behaviour.
        ASSERT_NE(row.key, nullptr) << row.name;
        const bool loaded = row.keep == UserConfig::eKeep::Loaded;
        // Only rows loaded by Init have a default to compare. For the other kept rows the fallback
        // is left out, whatever the table holds.
        actual.push_back({row.key, StoredType(row), loaded ? std::optional<int>(row.fallback) : std::nullopt});
    }
    EXPECT_EQ(actual, expected);
}

// Every setter writes the key of its own field, and Init reads back exactly the loaded ones.
TEST_F(UserConfigTest, EverySetterWritesItsOwnKeyAndInitReadsBackTheLoadedOnes) {
    UserConfig& profile = Start();
    // Starting at 100 keeps these numbers clear of the defaults, of the -1 used for a missing key
    // and of the win streak's 4.
    int next = 100; // a distinct number per setter, so a setter writing another field's key shows
    const auto n = [&next] { return next++; };
    profile.SetBestLevel(n());
    profile.SetNextLevel(n());
    profile.SetCoin(n());
    profile.SetTicket(n());
    profile.SetLive(n());
    profile.SetTotalSpend(n());
    profile.SetTotalEarn(n());
    profile.SetWinLevel(n());
    profile.SetAmountOpen(n());
    profile.SetDailyLogin(n());
    profile.SetAmountInter(n());
    profile.SetAmountRw(n());
    profile.SetLevelShowRemoveAds(n());
    profile.SetLastTimeShowRate(n());
    profile.SetAmountLevelChestReceived(n());
    profile.SetSkinUsing(n());
    profile.SetAmountFreeze(n());
    profile.SetAmountShuffle(n());
    profile.SetAmountRocket(n());
    profile.SetAmountRace(n());
    profile.SetLevelStartRace(n());
    profile.SetMyOrderInRace(n());
    profile.SetDayPass(n());
    profile.SetRetendDay(n());
    profile.SetDayPlayed(n());
    // Not taken from the counter, because the streak is capped at 5 and a number of 100 or more
    // would not come back unchanged.
    profile.SetAmountWinStreak(4);
    profile.SetStartTimeResetEnergy(7.25f);
    // Each switch is set to the opposite of its value after a fresh start; otherwise a setter that
    // wrote nothing could pass unnoticed.
    profile.SetRate(true);
    profile.SetMusic(false);
    profile.SetSound(false);
    profile.SetVibrate(false);
    profile.SetHints(false);
    profile.SetRelaxed(true);
    profile.SetHasAds(false);
    profile.SetHasInfinityLive(true);
    profile.SetIsRacing(true);
    // Cut to whole seconds, since the stored text has no fraction. The two dates lie 30 hours
    // apart, so swapped keys would show.
    const auto when = std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
    profile.SetStartTimeRace(when);
    profile.SetStartTimePass(when - std::chrono::hours(30));
    // Puts one level in the recent list, so that the array row is compared with something other
    // than its empty default.
    profile.RandomNextLevel();

    const nlohmann::json before = profile.ToJson();
    std::set<int> numbers;
    for (const UserConfig::Field& row : UserConfig::Fields()) {
        if (!row.key) continue;
        SCOPED_TRACE(row.name);
        const std::string type = StoredType(row);
        if (type == "int") {
            const int stored = store->GetInt(row.key, -1);
            // JSON is looked up by the row's name and the store by its key, as the two can differ.
            EXPECT_EQ(before[row.name], stored);
            // Leaves out small values such as the streak's 4, so the set holds only numbers from
            // the counter. A second insert of one number means two keys received the same setter's
            // value.
            if (stored >= 100) {
                EXPECT_TRUE(numbers.insert(stored).second) << "written twice";
            }
        } else if (type == "bool") {
            // The store has no boolean of its own: switches are kept as the integers 1 and 0.
            EXPECT_EQ(store->GetInt(row.key, -1), before[row.name].get<bool>() ? 1 : 0);
        } else if (type == "float") {
            EXPECT_EQ(store->GetFloat(row.key, -1), before[row.name].get<float>());
        } else if (type == "text") {
            EXPECT_EQ(store->GetString(row.key), before[row.name].get<std::string>());
        } else {
            EXPECT_EQ(nlohmann::json(store->GetIntArray(row.key)), before[row.name]);
        }
    }
    // The counter was used 25 times, giving 100 to 124. A smaller count means some setter's number
    // never reached a key in the table.
    EXPECT_EQ(numbers.size(), 25u);

    const nlohmann::json after = Start().ToJson();
    for (const UserConfig::Field& row : UserConfig::Fields()) {
        SCOPED_TRACE(row.name);
        if (row.keep == UserConfig::eKeep::Loaded || row.keep == UserConfig::eKeep::StoreOnly) {
            if (std::string(row.name) == "amountOpen") {
                // Init counts every start as an opening, so the 108 set above comes back as 109.
                EXPECT_EQ(after[row.name], before[row.name].get<int>() + 1);
            } else {
                EXPECT_EQ(after[row.name], before[row.name]);
            }
        } else if (row.keep == UserConfig::eKeep::WriteOnly) {
            // These keys are written but not read by Init. The value is still in the store, yet
            // the restarted profile shows its initial one.
            EXPECT_NE(after[row.name], before[row.name]) << "not loaded, so fresh";
        }
    }
    // The current level has no key; each start sets it to the loaded best level.
    EXPECT_EQ(after["curLevel"], before["bestLevel"]);
}

TEST_F(UserConfigTest, CurLevelOnlyEverRaisesTheBestLevel) {
    UserConfig& profile = Start();
    profile.SetCurLevel(8);
    EXPECT_EQ(profile.BestLevel(), 8);
    EXPECT_EQ(store->GetInt("bestLevel"), 8);

    // Counted after the first raise. The later calls must add no key, which shows that the current
    // level itself is not stored.
    const std::size_t keys = store->Count();
    profile.SetCurLevel(3);
    profile.SetCurLevel(8);
    EXPECT_EQ(profile.CurLevel(), 8);
    profile.SetCurLevel(3);
    EXPECT_EQ(profile.CurLevel(), 3);
    EXPECT_EQ(profile.BestLevel(), 8);
    EXPECT_EQ(store->Count(), keys);

    // The last current level was 3, but a restart goes back to the best level, 8.
    EXPECT_EQ(Start().CurLevel(), 8);
}

// An edited or damaged store: no stored number may lock play (level 0 cannot be loaded) or show
// nonsense (a negative wallet, a negative booster count that three bought leave at 0).
TEST_F(UserConfigTest, StoredValuesOutOfRangeLoadAsTheNearestSensibleOne) {
    const struct {
        const char* key;
        int stored;
        int loaded;
    } cases[] = {
        {"bestLevel", 0, 1},          {"bestLevel", -7, 1},         {"bestLevel", 12, 12},
        {"nextLevel", -5, -1},        {"nextLevel", 17, 17},        {"coin", -5, 0},
        {"coin", INT_MIN, 0},         {"ticket", -1, 0},            {"amountBooster1", -3, 0},
        {"amountBooster2", -1, 0},    {"amountBooster3", -9, 0},    {"amountBooster3", 4, 4},
        {"amountWinStreak", 9, 5},    {"amountWinStreak", -2, 0},   {"winLevel", -4, 0},
        {"amountOpen", -10, 1},       {"totalEarn", -45, -45}, // the losses' running total only falls
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        // Planted directly, since the setters would clamp some of these values before they reached
        // the store.
        store->SetInt(c.key, c.stored);
        const nlohmann::json loaded = Start().ToJson();
        // Indexing the JSON by the stored key works because key and field name are the same for
        // all the rows used here. For amountOpen, -10 is first raised to 0 and the start then
        // counts 1.
        EXPECT_EQ(loaded[c.key], c.loaded); // amountOpen as loaded, then counted once
        if (c.key == std::string("bestLevel")) {
            EXPECT_EQ(UserConfig::Instance().CurLevel(), c.loaded);
        }
        // Removes the planted value so that it cannot influence the next case, which may use
        // another key on the same store.
        store->DeleteKey(c.key);
    }
}

TEST_F(UserConfigTest, StoredSwitchesLoadAsOnOnlyFromOne) {
    const struct {
        std::optional<int> number;
        const char* text;
        bool loaded;
    } cases[] = {
        {1, nullptr, true},        {0, nullptr, false},           {2, nullptr, false},
        {-1, nullptr, false},      {std::nullopt, nullptr, true}, // absent: the default
        {std::nullopt, "0", true},                                // a text is not a number: the default too
    };
    for (const auto& c : cases) {
        // Cleared first, because the cases with no number need the key to be absent and an earlier
        // case may have left one.
        store->DeleteKey("music");
        if (c.number) store->SetInt("music", *c.number);
        if (c.text) store->SetString("music", c.text);
        // Only exactly 1 means on. A stored 2 or -1 reads as off rather than falling back to the
        // default, which is on.
        EXPECT_EQ(Start().Music(), c.loaded) << (c.number ? std::to_string(*c.number) : c.text ? c.text : "absent");
    }
}

TEST_F(UserConfigTest, OverlongStoredRecentListIsClearedAndTenEntriesLoad) {
    const std::vector<int> eleven = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    store->SetIntArray("ListNextLevels", eleven);
    EXPECT_TRUE(Start().ListNextLevels().empty());
    // The key remains with an empty list: Init writes the cleared list back instead of just
    // ignoring the long one in memory.
    EXPECT_TRUE(store->HasKey("ListNextLevels"));
    EXPECT_TRUE(store->GetIntArray("ListNextLevels").empty());

    // Ten entries, 10 to 19, are the longest list that loads unchanged.
    const std::vector<int> ten(eleven.begin(), eleven.end() - 1);
    store->SetIntArray("ListNextLevels", ten);
    UserConfig& profile = Start();
    EXPECT_EQ(profile.ListNextLevels(), ten);
    const int pick = profile.RandomNextLevel(); // ten recent draws: the memory starts over first
    EXPECT_EQ(profile.ListNextLevels(), std::vector<int>{pick});
    EXPECT_EQ(store->GetIntArray("ListNextLevels"), std::vector<int>{pick});
}

TEST_F(UserConfigTest, RecentListKeepsEightAndStartsOverAfterNine) {
    const std::vector<int> eight = {40, 39, 38, 37, 36, 35, 34, 33};
    for (bool nine : {false, true}) {
        std::vector<int> recent = eight;
        if (nine) recent.push_back(32);
        store->SetIntArray("ListNextLevels", recent);
        UserConfig& profile = Start();
        const int pick = profile.RandomNextLevel();
        // With eight entries the pick is appended and makes nine. With nine the list is emptied
        // first, leaving only the pick.
        const std::vector<int> expected = nine ? std::vector<int>{pick} : [&] {
            std::vector<int> kept = eight;
            kept.push_back(pick);
            return kept;
        }();
        EXPECT_EQ(profile.ListNextLevels(), expected);
        EXPECT_EQ(store->GetIntArray("ListNextLevels"), expected);
        if (!nine) {
            // Checked only for eight entries. After starting over, the earlier levels may be drawn
            // again, so a repeat is allowed there.
            EXPECT_EQ(std::count(eight.begin(), eight.end(), pick), 0);
        }
    }
}

TEST_F(UserConfigTest, RandomLevelsStayWithinTenToFortyAndDoNotRepeatInNineDraws) {
    UserConfig& profile = Start();
    // The first seed begins with an empty list and later ones with nine entries. Both end on nine
    // after nine draws, because a draw that finds nine empties the list before adding its level.
    for (std::uint32_t seed = 0; seed < 20; ++seed) {
        Random::InitState(seed);
        std::set<int> drawn;
        for (int draw = 0; draw < 9; ++draw) {
            const int level = profile.RandomNextLevel();
            EXPECT_GE(level, 10);
            EXPECT_LE(level, 40);
            drawn.insert(level);
        }
        // A set drops duplicates, so nine members mean that nine draws gave nine different levels.
        EXPECT_EQ(drawn.size(), 9u);
        EXPECT_EQ(profile.ListNextLevels().size(), 9u);
        // The tenth draw finds nine entries and starts over with one; the eleventh makes two. The
        // seven draws below then bring the list back to nine.
        profile.RandomNextLevel();
        EXPECT_EQ(profile.ListNextLevels().size(), 1u);
        profile.RandomNextLevel();
        EXPECT_EQ(profile.ListNextLevels().size(), 2u);
        for (int i = 0; i < 7; ++i) profile.RandomNextLevel(); // back to nine for the next seed
    }
}

// "YYYY-MM-DD HH:MM:SS" for `days` calendar days before today at the given wall-clock time.
std::string DaysAgo(int days, int hour, int minute, int second) {
    const std::time_t now = std::time(nullptr);
    std::tm fields{};
    // Local time, so that "today" is the date on the device's wall clock.
    localtime_r(&now, &fields);
    // The day may fall outside the month; timegm puts it right. On 2 March, 3 days ago gives day
    // -1, which becomes 27 February in a common year. A negative count gives a date in the future.
    fields.tm_mday -= days;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    const std::time_t wall = timegm(&fields); // calendar arithmetic without daylight saving
    // Has to be the UTC counterpart of timegm: localtime_r here would shift the wanted hour by the
    // zone's offset.
    gmtime_r(&wall, &fields);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &fields);
    return text;
}

// Days are counted up to today's midnight, not to the present moment, so the results do not depend
// on the hour of the run. Yesterday at 23:59:59 is one second before it and gives 0 days; three
// days ago at noon gives 2.5, cut to 2, and retent_type goes from 5 to 7. A dailyLogin of 0 shows
// the bonus at once and sets retent_type to 0.
TEST_F(UserConfigTest, DailyBonusCountsWholeDaysSinceTheLastOpening) {
    const struct {
        const char* name;
        int dailyLogin;
        std::optional<std::string> lastTimeOpen;
        std::optional<int> retentBefore;
        bool shown;
        std::optional<int> retentAfter; // nothing: not written
    } cases[] = {
        {"never logged in", 0, std::nullopt, 4, true, 0},
        {"no opening stored", 1, std::nullopt, std::nullopt, false, std::nullopt},
        {"just before midnight", 1, DaysAgo(1, 23, 59, 59), 4, false, 4},
        {"yesterday at midnight", 1, DaysAgo(1, 0, 0, 0), std::nullopt, true, 1},
        {"two and a half days", 1, DaysAgo(3, 12, 0, 0), 5, true, 7},
        {"in the future", 1, DaysAgo(-2, 8, 0, 0), std::nullopt, false, std::nullopt},
        {"unreadable text", 1, std::string("yesterday"), 4, false, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both optional keys are removed first, so an empty optional in a case really means an
        // absent key.
        store->DeleteKey("lastTimeOpen");
        store->DeleteKey("retent_type");
        store->SetInt("dailyLogin", c.dailyLogin);
        if (c.lastTimeOpen) store->SetString("lastTimeOpen", *c.lastTimeOpen);
        if (c.retentBefore) store->SetInt("retent_type", *c.retentBefore);
        // Asking whether the bonus can be shown also updates retent_type, so this call must come
        // before the checks of that key.
        EXPECT_EQ(Start().CanShowDailyBonus(), c.shown);
        if (c.retentAfter) {
            EXPECT_EQ(store->GetInt("retent_type", -1), *c.retentAfter);
        } else {
            // When no bonus is due, the call must not create the key either.
            EXPECT_FALSE(store->HasKey("retent_type"));
        }
    }
}

TEST_F(UserConfigTest, DateTimesReadBackWhatWasWritten) {
    UserConfig& profile = Start();
    const auto now = std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
    profile.SetStartTimeRace(now);
    const std::string text = store->GetString("startTimeRace");
    EXPECT_EQ(UserConfig::ParseDateTimeText(text), UserConfig::DateTime(now)) << text;
    // The parser accepts only the complete form: it refuses empty text, month 13, a date without a
    // time, and anything after the seconds.
    for (const char* bad : {"", "2026-13-01 00:00:00", "2026-01-01", "2026-01-01 10:00:00 extra"}) {
        EXPECT_FALSE(UserConfig::ParseDateTimeText(bad)) << bad;
    }
}

TEST_F(UserConfigTest, NoInternetOnlyWithoutAnyReachability) {
    auto network = std::make_unique<LocalNetwork>();
    // Kept to change the reachability later; Platform owns the object after the move.
    LocalNetwork* device = network.get();
    Platform::InstallNetwork(std::move(network));
    UserConfig& profile = Start();
    const std::pair<eNetworkReachability, bool> cases[] = {
        {eNetworkReachability::NotReachable, true},
        {eNetworkReachability::ViaCarrier, false},
        {eNetworkReachability::ViaLocalArea, false},
    };
    for (const auto& [reachability, off] : cases) {
        // Changed after the profile was started, so the answer has to come from the network at
        // each call and not from a value kept at load. A carrier connection counts as internet.
        device->SetReachability(reachability);
        EXPECT_EQ(profile.HasTurnOffInternet(), off);
    }
}

TEST_F(UserConfigTest, StoreBackedCountersReadTheStoreEachTime) {
    UserConfig& profile = Start();
    profile.SetRetendDay(3);
    // Written behind the profile's back after loading. A member filled in by Init would miss the
    // 12, so the getter must go to the store.
    store->SetInt("dayPlayed", 12);
    EXPECT_EQ(profile.RetendDay(), 3);
    EXPECT_EQ(profile.DayPlayed(), 12);
}

TEST_F(UserConfigTest, ToJsonNamesEveryField) {
    UserConfig& profile = Start();
    // These changes give the checks at the end values that differ from a fresh profile, so the
    // JSON must reflect the present state.
    profile.SetCoin(30);
    profile.RandomNextLevel();
    profile.isNewDay = true;
    const nlohmann::json state = profile.ToJson();
    // These are field names, not stored keys: the store has ListNextLevels and startTimeResetLive
    // where the JSON has listNextLevels and startTimeResetEnergy.
    for (const char* name : {"bestLevel",
                             "curLevel",
                             "nextLevel",
                             "coin",
                             "ticket",
                             "live",
                             "rate",
                             "music",
                             "sound",
                             "vibrate",
                             "hints",
                             "relaxed",
                             "hasAds",
                             "hasInfinityLive",
                             "dailyLogin",
                             "totalSpend",
                             "totalEarn",
                             "winLevel",
                             "amountInter",
                             "amountRw",
                             "amountBooster1",
                             "amountBooster2",
                             "amountBooster3",
                             "levelShowRemoveAds",
                             "startTimeResetEnergy",
                             "lastTimeShowRate",
                             "isRacing",
                             "amountRace",
                             "levelStartRace",
                             "myOrderInRace",
                             "startTimeRace",
                             "amountWinStreak",
                             "amountOpen",
                             "amountLevelChestReceived",
                             "startTimePass",
                             "dayPass",
                             "skinUsing",
                             "retendDay",
                             "dayPlayed",
                             "listNextLevels",
                             "isLoading",
                             "isNewUser",
                             "isNewDay",
                             "amountPlay",
                             "isRewardLive",
                             "amountReturnToHome",
                             "hasShowRate",
                             "hasBuyStarterPack",
                             "hasBuyRemoveAds",
                             "hasBuyDeal1",
                             "hasBuyDeal2",
                             "hasBuy3DayPassPack",
                             "hasBuy7DayPassPack",
                             "hasBuy30DayPassPack",
                             "skinOwned",
                             "screwOwned",
                             "bgOwned",
                             "tableOwned"}) {
        EXPECT_TRUE(state.contains(name)) << name;
    }
    EXPECT_EQ(state["coin"], 30);
    EXPECT_EQ(state["bestLevel"], 1);
    EXPECT_EQ(state["isNewDay"], true);
    EXPECT_EQ(state["listNextLevels"].size(), 1u);
    // A JSON object keeps one value per name, so two rows sharing a name would make it smaller
    // than the table.
    EXPECT_EQ(state.size(), UserConfig::Fields().size()) << "the table names every field once";
}

} // namespace
} // namespace capy
