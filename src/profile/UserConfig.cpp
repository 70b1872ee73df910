/*
 * Holds the player's profile as one lazily created object whose fields mirror entries in
 * Platform::Store(). A single table ties each field to its name, store key, storage kind and
 * loading limits; loading and the JSON export walk it, and setters look their key up in it at
 * compile time. Init has to run before the fields are relied on, because it fills them from the
 * store and counts the start. After that most setters change the field and write it to the store
 * at once, while transient fields live in memory only.
 */
#include "profile/UserConfig.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/Random.h"
#include "platform/Platform.h"
#include "profile/SaturatedAdd.h"

namespace capy {

namespace {

// Both ends are included, so there are 31 levels to draw from.
constexpr int FIRST_RANDOM_LEVEL = 10;
constexpr int LAST_RANDOM_LEVEL = 40;
constexpr std::size_t RECENT_DRAWS_KEPT = 8;      // a ninth draw starts the memory over on the next one
constexpr std::size_t LONGEST_STORED_RECENT = 10; // anything longer in the store is damage
constexpr long long SECONDS_PER_DAY = 86400;
// Keys the profile owns without a field of its own.
const char* const IS_FIRST_PLAY = "IsFirstPlay";
const char* const RETENT_TYPE = "retent_type";
const char* const LAST_TIME_OPEN = "lastTimeOpen";

// A static inside the function is built on first use, so it does not depend on the initialization
// order of other globals.
std::unique_ptr<UserConfig>& Slot() {
    static std::unique_ptr<UserConfig> instance;
    return instance;
}

std::tm LocalTime(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

// The calendar fields of a stored date-time text; nothing unless it is exactly "YYYY-MM-DD HH:MM:SS".
std::optional<std::tm> ParseWallClock(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, used = 0;
    // sscanf does not count %n in its result, so six means that all the numbers were read.
    // Comparing used with the length then catches trailing text: "2024-03-01 10:00:00x" reads six
    // numbers but stops at 19 of 20 characters.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second, &used) !=
            6 ||
        static_cast<std::size_t>(used) != text.size()) {
        return std::nullopt;
    }
    // These ranges keep the tm fields within what the C library describes; second 60 is let
    // through as a leap second.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 60) {
        return std::nullopt;
    }
    std::tm fields{};
    // tm counts years from 1900 and months from 0, so March 2024 becomes 124 and 2.
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    // A negative value makes mktime work out for itself whether daylight saving applied at that
    // time.
    fields.tm_isdst = -1;
    return fields;
}

// Seconds of wall-clock time, so that a day is always 86400 s whatever daylight saving does.
long long WallSeconds(std::tm fields) { return static_cast<long long>(timegm(&fields)); }

} // namespace

// The profile's one table. Init loads the Loaded rows in this order; the setters find their key
// here by member, so a key is spelled once.
struct UserConfig::Table {
    using K = eKeep;
    using U = UserConfig;
    // Each row gives the name used in the JSON export, the store key (null when nothing is
    // stored), the kind, the member, the fallback and, for some, the lowest and highest value
    // accepted on loading. Name and key can differ: startTimeResetEnergy is stored as
    // "startTimeResetLive", and changing a key would lose the saved value. Loaded rows are read at
    // the start, WriteOnly rows are written by setters but not read back, StoreOnly rows have no
    // member, and Transient rows never reach the store.
    static constexpr Field rows[] = {
        {"bestLevel", "bestLevel", K::Loaded, &U::bestLevel, 1, 1, INT_MAX},
        {"curLevel", nullptr, K::Transient, &U::curLevel, 0},
        {"nextLevel", "nextLevel", K::Loaded, &U::nextLevel, -1, -1, INT_MAX},
        {"listNextLevels", "ListNextLevels", K::Loaded, &U::listNextLevels, 0},
        {"coin", "coin", K::Loaded, &U::coin, 0, 0, INT_MAX},
        {"ticket", "ticket", K::Loaded, &U::ticket, 0, 0, INT_MAX},
        {"amountInter", "amountInter", K::Loaded, &U::amountInter, 0, 0, INT_MAX},
        {"amountRw", "amountRw", K::Loaded, &U::amountRw, 0, 0, INT_MAX},
        {"dailyLogin", "dailyLogin", K::Loaded, &U::dailyLogin, 0, 0, INT_MAX},
        {"totalSpend", "totalSpend", K::Loaded, &U::totalSpend, 0},
        {"totalEarn", "totalEarn", K::Loaded, &U::totalEarn, 0},
        {"winLevel", "winLevel", K::Loaded, &U::winLevel, 0, 0, INT_MAX},
        {"lastTimeShowRate", "lastTimeShowRate", K::Loaded, &U::lastTimeShowRate, 0, 0, INT_MAX},
        {"amountBooster3", "amountBooster3", K::Loaded, &U::amountBooster3, 2, 0, INT_MAX},
        {"amountBooster2", "amountBooster2", K::Loaded, &U::amountBooster2, 2, 0, INT_MAX},
        {"amountBooster1", "amountBooster1", K::Loaded, &U::amountBooster1, 2, 0, INT_MAX},
        {"amountWinStreak", "amountWinStreak", K::Loaded, &U::amountWinStreak, 0, 0, 5},
        {"amountOpen", "amountOpen", K::Loaded, &U::amountOpen, 0, 0, INT_MAX},
        {"amountLevelChestReceived", "amountLevelChestReceived", K::Loaded, &U::amountLevelChestReceived, 0, 0, INT_MAX},
        {"startTimeResetEnergy", "startTimeResetLive", K::Loaded, &U::startTimeResetEnergy, 0},
        {"levelShowRemoveAds", "levelShowRemoveAds", K::Loaded, &U::levelShowRemoveAds, 0, 0, INT_MAX},
        {"rate", "rate", K::Loaded, &U::rate, 0},
        {"music", "music", K::Loaded, &U::music, 1},
        {"sound", "sound", K::Loaded, &U::sound, 1},
        {"vibrate", "vibrate", K::Loaded, &U::vibrate, 1},
        {"hints", "hints", K::Loaded, &U::hints, 1},
        {"relaxed", "relaxed", K::Loaded, &U::relaxed, 0},
        {"hasAds", "hasAds", K::Loaded, &U::hasAds, 1},
        {"hasInfinityLive", "hasInfinityLive", K::Loaded, &U::hasInfinityLive, 0},
        {"skinUsing", "skinUsing", K::Loaded, &U::skinUsing, 0, 0, INT_MAX},
        {"live", "live", K::WriteOnly, &U::live, 0},
        {"isRacing", "isRacing", K::WriteOnly, &U::isRacing, 0},
        {"amountRace", "amountRace", K::WriteOnly, &U::amountRace, 0},
        {"levelStartRace", "levelStartRace", K::WriteOnly, &U::levelStartRace, 0},
        {"myOrderInRace", "myOrderInRace", K::WriteOnly, &U::myOrderInRace, 0},
        {"dayPass", "dayPass", K::WriteOnly, &U::dayPass, 0},
        {"startTimeRace", "startTimeRace", K::WriteOnly, &U::startTimeRace, 0},
        {"startTimePass", "startTimePass", K::WriteOnly, &U::startTimePass, 0},
        {"retendDay", "retendDay", K::StoreOnly, std::monostate{}, 0},
        {"dayPlayed", "dayPlayed", K::StoreOnly, std::monostate{}, 0},
        {"isLoading", nullptr, K::Transient, &U::isLoading, 0},
        {"isNewUser", nullptr, K::Transient, &U::isNewUser, 0},
        {"isNewDay", nullptr, K::Transient, &U::isNewDay, 0},
        {"amountPlay", nullptr, K::Transient, &U::amountPlay, 0},
        {"isRewardLive", nullptr, K::Transient, &U::isRewardLive, 0},
        {"amountReturnToHome", nullptr, K::Transient, &U::amountReturnToHome, 0},
        {"hasShowRate", nullptr, K::Transient, &U::hasShowRate, 0},
        {"hasBuyStarterPack", nullptr, K::Transient, &U::hasBuyStarterPack, 0},
        {"hasBuyRemoveAds", nullptr, K::Transient, &U::hasBuyRemoveAds, 0},
        {"hasBuyDeal1", nullptr, K::Transient, &U::hasBuyDeal1, 0},
        {"hasBuyDeal2", nullptr, K::Transient, &U::hasBuyDeal2, 0},
        {"hasBuy3DayPassPack", nullptr, K::Transient, &U::hasBuy3DayPassPack, 0},
        {"hasBuy7DayPassPack", nullptr, K::Transient, &U::hasBuy7DayPassPack, 0},
        {"hasBuy30DayPassPack", nullptr, K::Transient, &U::hasBuy30DayPassPack, 0},
        {"skinOwned", nullptr, K::Transient, &U::skinOwned, 0},
        {"screwOwned", nullptr, K::Transient, &U::screwOwned, 0},
        {"bgOwned", nullptr, K::Transient, &U::bgOwned, 0},
        {"tableOwned", nullptr, K::Transient, &U::tableOwned, 0},
    };

    /// The key of the row holding `member`; a member without a stored row does not compile.
    template <class T>
    static consteval const char* KeyOf(T UserConfig::*member) {
        using Pointer = T UserConfig::*;
        // The type is tested before std::get because several member types share the variant, and
        // the comparison then tells members of one type apart. Running out of rows reaches the
        // throw, which is not a constant expression, and that is what stops the build.
        for (const Field& row : rows)
            if (row.key && std::holds_alternative<Pointer>(row.member) && std::get<Pointer>(row.member) == member)
                return row.key;
        throw "no stored row for this member";
    }
    /// The key of the store-only row `name`.
    static consteval const char* StoreOnlyKey(std::string_view name) {
        // Names are compared as text because these rows have no member to search by; a misspelled
        // name fails to compile.
        for (const Field& row : rows)
            if (row.keep == K::StoreOnly && row.name == name) return row.key;
        throw "no store-only row of this name";
    }
};

namespace {

void Put(const char* key, int value) { Platform::Store().SetInt(key, value); }
// Flags are stored as the integers 1 and 0, and Load takes only 1 as true.
void Put(const char* key, bool value) { Platform::Store().SetInt(key, value ? 1 : 0); }
void Put(const char* key, float value) { Platform::Store().SetFloat(key, value); }
// Stored as local date-time text, so fractions of a second are kept in the field but not in the
// store.
void Put(const char* key, UserConfig::DateTime value) {
    Platform::Store().SetString(key, UserConfig::DateTimeText(value));
}

} // namespace

std::span<const UserConfig::Field> UserConfig::Fields() { return Table::rows; }

// The member is a template argument, which lets the key be found while compiling. The field is set
// first and the store second, so the field holds the new value even when the device refuses the
// write. No limits are applied here; a setter that needs them adjusts the value before calling.
template <auto member, class T>
void UserConfig::Write(T value) {
    // T comes from the argument, so handing an int to a bool field such as rate stops here instead
    // of being converted silently.
    static_assert(std::is_same_v<decltype(member), T UserConfig::*>, "the value must have the field's type");
    constexpr const char* key = Table::KeyOf(member);
    this->*member = value;
    Put(key, value);
}

// A new object holds only its initial field values until Init is called.
UserConfig& UserConfig::Instance() {
    std::unique_ptr<UserConfig>& instance = Slot();
    if (!instance) instance.reset(new UserConfig());
    return *instance;
}

// References obtained from Instance before this call dangle afterwards; the next Instance call
// builds a new object that needs Init again.
void UserConfig::ResetForTests() { Slot().reset(); }

void UserConfig::Init() {
    // The start's own writes (first start, the count of starts, a damaged recent list) land together.
    Platform::Store().Batch([this] { Load(); });
}

void UserConfig::Load() {
    KeyValueStore& store = Platform::Store();
    // A missing key reads as 0, which marks the first start. The 1 is written at once, so later
    // starts skip this branch.
    if (store.GetInt(IS_FIRST_PLAY, 0) == 0) {
        store.SetInt(IS_FIRST_PLAY, 1);
        isNewUser = true;
    }
    isLoading = true;

    for (const Field& row : Fields()) {
        if (row.keep != eKeep::Loaded) continue;
        if (const auto* m = std::get_if<int UserConfig::*>(&row.member)) {
            // Clamping repairs values outside the row's limits in memory only: a stored coin of
            // -50 loads as 0, and an amountWinStreak of 9 loads as 5. The store keeps the old
            // number until the setter next writes it.
            this->** m = std::clamp(store.GetInt(row.key, row.fallback), row.lowest, row.highest);
        } else if (const auto* b = std::get_if<bool UserConfig::*>(&row.member)) {
            // Any number other than 1 loads as false. A missing key takes the row's fallback, so
            // music starts on and relaxed starts off.
            this->** b = store.GetInt(row.key, row.fallback) == 1;
        } else if (const auto* f = std::get_if<float UserConfig::*>(&row.member)) {
            this->** f = store.GetFloat(row.key, static_cast<float>(row.fallback));
        }
        // The recent draws load last, below: a damaged list is cleared in the store.
    }

    // A restarted game resumes at the best level reached.
    curLevel = bestLevel;
    // Also depends on the loop, since it adds to the count just loaded. At INT_MAX the count stays
    // there instead of overflowing.
    SetAmountOpen(SaturatedAdd(amountOpen, 1));

    constexpr const char* recentKey = Table::KeyOf(&UserConfig::listNextLevels);
    listNextLevels.clear();
    std::vector<int> stored = store.GetIntArray(recentKey);
    // Normal play stores at most nine draws, so lists of nine or ten are accepted as they are. A
    // longer one is replaced by an empty list in the store as well, or it would be found again at
    // the next start.
    if (stored.size() > LONGEST_STORED_RECENT) {
        store.SetIntArray(recentKey, listNextLevels);
        return;
    }
    listNextLevels = std::move(stored);
}

// Draws a level from 10 to 40 that is not among the remembered ones, then remembers and stores it.
// Nine draws in a row are therefore all different when the list starts empty. The tenth call finds
// nine entries, clears them and chooses from all 31 levels again, so it may repeat the ninth.
int UserConfig::RandomNextLevel() {
    if (listNextLevels.size() > RECENT_DRAWS_KEPT) listNextLevels.clear();
    std::vector<int> candidates;
    for (int level = FIRST_RANDOM_LEVEL; level <= LAST_RANDOM_LEVEL; ++level) {
        if (std::find(listNextLevels.begin(), listNextLevels.end(), level) == listNextLevels.end()) {
            candidates.push_back(level);
        }
    }
    // At most 8 recent draws leave at least 23 candidates, so the list is never empty here.
    const int pick = candidates[static_cast<std::size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
    listNextLevels.push_back(pick);
    // Stored after each draw, so a restart does not forget which levels came up recently.
    Platform::Store().SetIntArray(Table::KeyOf(&UserConfig::listNextLevels), listNextLevels);
    return pick;
}

// Tells whether a bonus is due and updates the day count under retent_type as it does so. With
// dailyLogin at 0 the answer is yes on each call and the count returns to 0. Otherwise a yes adds
// the days found, so two calls in a row that both find one day raise the count by 2.
bool UserConfig::CanShowDailyBonus() {
    KeyValueStore& store = Platform::Store();
    if (dailyLogin == 0) {
        store.SetInt(RETENT_TYPE, 0);
        return true;
    }
    const std::time_t now = std::time(nullptr);
    const std::string opened =
        store.GetString(LAST_TIME_OPEN, DateTimeText(std::chrono::system_clock::from_time_t(now)));
    const std::optional<std::tm> openedAt = ParseWallClock(opened);
    if (!openedAt) return false; // unreadable text: the game never writes this key, so claim no new day
    std::tm midnight = LocalTime(now);
    midnight.tm_hour = 0;
    midnight.tm_min = 0;
    midnight.tm_sec = 0;
    // Counts whole days from the stored time to the start of today. For a stored 1 March 23:00 and
    // any time on 3 March, the distance to midnight is 25 hours, or 90000 s, which divides down to
    // 1.
    const long long days = (WallSeconds(midnight) - WallSeconds(*openedAt)) / SECONDS_PER_DAY;
    if (days < 1) return false;
    // The days are passed as long long and limited inside SaturatedAdd, so a very old date cannot
    // overflow the count.
    store.SetInt(RETENT_TYPE, SaturatedAdd(store.GetInt(RETENT_TYPE, 0), days));
    return true;
}

bool UserConfig::HasTurnOffInternet() const {
    return Platform::Network().Reachability() == eNetworkReachability::NotReachable;
}

// Writes local time in the layout ParseWallClock reads. The text names no time zone, so the same
// text read under another zone setting gives another instant.
std::string UserConfig::DateTimeText(DateTime value) {
    const std::tm local = LocalTime(std::chrono::system_clock::to_time_t(value));
    // A date with a four-digit year takes 19 characters and the terminator, which fits.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

std::optional<UserConfig::DateTime> UserConfig::ParseDateTimeText(const std::string& text) {
    std::optional<std::tm> fields = ParseWallClock(text);
    if (!fields) return std::nullopt;
    // mktime reads the fields as local time, making this the counterpart of DateTimeText. The day
    // arithmetic in CanShowDailyBonus goes through WallSeconds instead, because a local day can
    // last 23 or 25 hours.
    return std::chrono::system_clock::from_time_t(std::mktime(&*fields));
}

// Exports each table row under its name, not its store key, with transient fields included.
nlohmann::json UserConfig::ToJson() const {
    nlohmann::json state = nlohmann::json::object();
    for (const Field& row : Fields()) {
        nlohmann::json& value = state[row.name];
        // Rows without a member are answered from the store, where their only value lives.
        if (std::holds_alternative<std::monostate>(row.member)) {
            value = Platform::Store().GetInt(row.key, row.fallback);
        } else if (const auto* m = std::get_if<int UserConfig::*>(&row.member)) {
            value = this->**m;
        } else if (const auto* b = std::get_if<bool UserConfig::*>(&row.member)) {
            value = this->**b;
        } else if (const auto* f = std::get_if<float UserConfig::*>(&row.member)) {
            value = this->**f;
        } else if (const auto* d = std::get_if<DateTime UserConfig::*>(&row.member)) {
            value = DateTimeText(this->**d);
        } else if (const auto* list = std::get_if<std::vector<int> UserConfig::*>(&row.member)) {
            value = this->**list;
        }
    }
    return state;
}

void UserConfig::SetBestLevel(int value) { Write<&UserConfig::bestLevel>(value); }

// Raises bestLevel when it is passed and never lowers it: with a best of 12, setting 10 changes
// only curLevel, while 13 also stores 13 as the best. Since only the best level is stored,
// replaying an earlier level is forgotten at a restart.
void UserConfig::SetCurLevel(int value) {
    curLevel = value;
    if (value > bestLevel) SetBestLevel(value);
}

void UserConfig::SetNextLevel(int value) { Write<&UserConfig::nextLevel>(value); }
// Held at 0 or more, which matches the limit Load applies to the same row.
void UserConfig::SetCoin(int value) { Write<&UserConfig::coin>(std::max(value, 0)); }
void UserConfig::SetTicket(int value) { Write<&UserConfig::ticket>(std::max(value, 0)); }

void UserConfig::AddCoins(int coinAdd) {
    // Gains are counted in totalSpend and losses in totalEarn: the stored totals keep that order.
    if (coinAdd >= 1) SetTotalSpend(SaturatedAdd(totalSpend, coinAdd));
    else SetTotalEarn(SaturatedAdd(totalEarn, coinAdd));
    // The sum is limited to int first and SetCoin then raises a negative result to 0. This is a
    // separate store write from the total, so a caller that needs both to land together has to
    // wrap the call in a batch.
    SetCoin(SaturatedAdd(coin, coinAdd));
}

void UserConfig::SetLive(int value) { Write<&UserConfig::live>(value); }
void UserConfig::SetTotalSpend(int value) { Write<&UserConfig::totalSpend>(value); }
void UserConfig::SetTotalEarn(int value) { Write<&UserConfig::totalEarn>(value); }
void UserConfig::SetWinLevel(int value) { Write<&UserConfig::winLevel>(value); }
// The top of 5 is the same as in the table row, and the two have to change together or a saved
// streak would be cut at the next start.
void UserConfig::SetAmountWinStreak(int value) { Write<&UserConfig::amountWinStreak>(std::min(value, 5)); }
void UserConfig::SetAmountOpen(int value) { Write<&UserConfig::amountOpen>(value); }
// The value is kept as given, and the row's limits apply only on loading: -1 would stay for this
// run and read as 0 after a restart.
void UserConfig::SetDailyLogin(int value) { Write<&UserConfig::dailyLogin>(value); }
void UserConfig::SetAmountInter(int value) { Write<&UserConfig::amountInter>(value); }
void UserConfig::SetAmountRw(int value) { Write<&UserConfig::amountRw>(value); }
void UserConfig::SetLevelShowRemoveAds(int value) { Write<&UserConfig::levelShowRemoveAds>(value); }
void UserConfig::SetLastTimeShowRate(int value) { Write<&UserConfig::lastTimeShowRate>(value); }
void UserConfig::SetAmountLevelChestReceived(int value) { Write<&UserConfig::amountLevelChestReceived>(value); }
void UserConfig::SetSkinUsing(int value) { Write<&UserConfig::skinUsing>(value); }
void UserConfig::SetStartTimeResetEnergy(float value) { Write<&UserConfig::startTimeResetEnergy>(value); }

// Freeze, Shuffle and Rocket stand for boosters 1, 2 and 3 in the fields and store keys. Changing
// this pairing would exchange the counts in existing profiles.
void UserConfig::SetAmountFreeze(int value) { Write<&UserConfig::amountBooster1>(value); }
void UserConfig::SetAmountShuffle(int value) { Write<&UserConfig::amountBooster2>(value); }
void UserConfig::SetAmountRocket(int value) { Write<&UserConfig::amountBooster3>(value); }

int UserConfig::AmountBooster(eBooster booster) const {
    switch (booster) {
    case eBooster::Freeze: return AmountFreeze();
    case eBooster::Shuffle: return AmountShuffle();
    case eBooster::Rocket: return AmountRocket();
    }
    // Reached only by a value outside the three enumerators. With no default case, compilers that
    // check switches over enums can point out a newly added booster.
    return 0;
}

// A value outside the three enumerators changes nothing and writes nothing.
void UserConfig::SetAmountBooster(eBooster booster, int value) {
    switch (booster) {
    case eBooster::Freeze: SetAmountFreeze(value); break;
    case eBooster::Shuffle: SetAmountShuffle(value); break;
    case eBooster::Rocket: SetAmountRocket(value); break;
    }
}

void UserConfig::SetRate(bool value) { Write<&UserConfig::rate>(value); }
void UserConfig::SetMusic(bool value) { Write<&UserConfig::music>(value); }
void UserConfig::SetSound(bool value) { Write<&UserConfig::sound>(value); }
void UserConfig::SetVibrate(bool value) { Write<&UserConfig::vibrate>(value); }
void UserConfig::SetHints(bool value) { Write<&UserConfig::hints>(value); }
void UserConfig::SetRelaxed(bool value) { Write<&UserConfig::relaxed>(value); }
void UserConfig::SetHasAds(bool value) { Write<&UserConfig::hasAds>(value); }
void UserConfig::SetHasInfinityLive(bool value) { Write<&UserConfig::hasInfinityLive>(value); }
// The race and pass setters from here on write rows that Load skips, so after a restart these
// fields begin at their initial values although the store still holds the last ones.
void UserConfig::SetIsRacing(bool value) { Write<&UserConfig::isRacing>(value); }
void UserConfig::SetAmountRace(int value) { Write<&UserConfig::amountRace>(value); }
void UserConfig::SetLevelStartRace(int value) { Write<&UserConfig::levelStartRace>(value); }
void UserConfig::SetMyOrderInRace(int value) { Write<&UserConfig::myOrderInRace>(value); }
void UserConfig::SetDayPass(int value) { Write<&UserConfig::dayPass>(value); }
void UserConfig::SetStartTimeRace(DateTime value) { Write<&UserConfig::startTimeRace>(value); }
void UserConfig::SetStartTimePass(DateTime value) { Write<&UserConfig::startTimePass>(value); }

// These two values have no field: each read asks the store and each write goes straight to it. No
// limits apply, and a missing key reads as 0.
int UserConfig::RetendDay() const { return Platform::Store().GetInt(Table::StoreOnlyKey("retendDay"), 0); }
void UserConfig::SetRetendDay(int value) { Platform::Store().SetInt(Table::StoreOnlyKey("retendDay"), value); }
int UserConfig::DayPlayed() const { return Platform::Store().GetInt(Table::StoreOnlyKey("dayPlayed"), 0); }
void UserConfig::SetDayPlayed(int value) { Platform::Store().SetInt(Table::StoreOnlyKey("dayPlayed"), value); }

} // namespace capy
