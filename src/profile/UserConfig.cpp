#include "profile/UserConfig.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <ctime>
#include <memory>

#include "engine/Random.h"
#include "platform/Platform.h"

namespace capy {

namespace {

constexpr int FIRST_RANDOM_LEVEL = 10;
constexpr int LAST_RANDOM_LEVEL = 40;
constexpr std::size_t RECENT_DRAWS_KEPT = 8;       // a ninth draw starts the memory over on the next one
constexpr std::size_t LONGEST_STORED_RECENT = 10;  // anything longer in the store is damage
constexpr long long SECONDS_PER_DAY = 86400;
const char* const LIST_NEXT_LEVELS = "ListNextLevels";

std::unique_ptr<UserConfig>& Slot() {
    static std::unique_ptr<UserConfig> instance;
    return instance;
}

// Counters read from an edited store may sit at the int limit; adding must not overflow.
int SaturatedAdd(long long a, long long b) {
    return static_cast<int>(std::clamp<long long>(a + b, INT_MIN, INT_MAX));
}

std::tm LocalTime(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

// The calendar fields of a stored date-time text; nothing unless it is exactly "YYYY-MM-DD HH:MM:SS".
std::optional<std::tm> ParseWallClock(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, used = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second,
                    &used) != 6 ||
        static_cast<std::size_t>(used) != text.size()) {
        return std::nullopt;
    }
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 60) {
        return std::nullopt;
    }
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    fields.tm_isdst = -1;
    return fields;
}

// Seconds of wall-clock time, so that a day is always 86400 s whatever daylight saving does.
long long WallSeconds(std::tm fields) { return static_cast<long long>(timegm(&fields)); }

} // namespace

UserConfig& UserConfig::Instance() {
    std::unique_ptr<UserConfig>& instance = Slot();
    if (!instance) instance.reset(new UserConfig());
    return *instance;
}

void UserConfig::ResetForTests() { Slot().reset(); }

void UserConfig::Init() {
    KeyValueStore& store = Platform::Store();
    if (store.GetInt("IsFirstPlay", 0) == 0) {
        store.SetInt("IsFirstPlay", 1);
        isNewUser = true;
    }
    isLoading = true;

    bestLevel = store.GetInt("bestLevel", 1);
    nextLevel = store.GetInt("nextLevel", -1);
    coin = store.GetInt("coin", 0);
    ticket = store.GetInt("ticket", 0);
    amountInter = store.GetInt("amountInter", 0);
    amountRw = store.GetInt("amountRw", 0);
    dailyLogin = store.GetInt("dailyLogin", 0);
    totalSpend = store.GetInt("totalSpend", 0);
    totalEarn = store.GetInt("totalEarn", 0);
    winLevel = store.GetInt("winLevel", 0);
    lastTimeShowRate = store.GetInt("lastTimeShowRate", 0);
    amountBooster3 = store.GetInt("amountBooster3", 2);
    amountBooster2 = store.GetInt("amountBooster2", 2);
    amountBooster1 = store.GetInt("amountBooster1", 2);
    amountWinStreak = store.GetInt("amountWinStreak", 0);
    amountOpen = store.GetInt("amountOpen", 0);
    amountLevelChestReceived = store.GetInt("amountLevelChestReceived", 0);
    startTimeResetEnergy = store.GetFloat("startTimeResetLive", 0.0f);
    levelShowRemoveAds = store.GetInt("levelShowRemoveAds", 0);
    rate = store.GetInt("rate", 0) == 1;
    music = store.GetInt("music", 1) == 1;
    sound = store.GetInt("sound", 1) == 1;
    vibrate = store.GetInt("vibrate", 1) == 1;
    hasAds = store.GetInt("hasAds", 1) == 1;
    hasInfinityLive = store.GetInt("hasInfinityLive", 0) == 1;
    skinUsing = store.GetInt("skinUsing", 0);

    // A restarted game resumes at the best level reached.
    curLevel = bestLevel;
    SetAmountOpen(SaturatedAdd(amountOpen, 1));

    listNextLevels.clear();
    std::vector<int> stored = store.GetIntArray(LIST_NEXT_LEVELS);
    if (stored.size() > LONGEST_STORED_RECENT) {
        store.SetIntArray(LIST_NEXT_LEVELS, listNextLevels);
        return;
    }
    listNextLevels = std::move(stored);
}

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
    Platform::Store().SetIntArray(LIST_NEXT_LEVELS, listNextLevels);
    return pick;
}

bool UserConfig::CanShowDailyBonus() {
    KeyValueStore& store = Platform::Store();
    if (dailyLogin == 0) {
        store.SetInt("retent_type", 0);
        return true;
    }
    const std::time_t now = std::time(nullptr);
    const std::string opened = store.GetString("lastTimeOpen", DateTimeText(std::chrono::system_clock::from_time_t(now)));
    const std::optional<std::tm> openedAt = ParseWallClock(opened);
    if (!openedAt) return false; // unreadable text: the game never writes this key, so claim no new day
    std::tm midnight = LocalTime(now);
    midnight.tm_hour = 0;
    midnight.tm_min = 0;
    midnight.tm_sec = 0;
    const long long days = (WallSeconds(midnight) - WallSeconds(*openedAt)) / SECONDS_PER_DAY;
    if (days < 1) return false;
    store.SetInt("retent_type", SaturatedAdd(store.GetInt("retent_type", 0), days));
    return true;
}

bool UserConfig::HasTurnOffInternet() const {
    return Platform::Network().Reachability() == eNetworkReachability::NotReachable;
}

std::string UserConfig::DateTimeText(DateTime value) {
    const std::tm local = LocalTime(std::chrono::system_clock::to_time_t(value));
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

std::optional<UserConfig::DateTime> UserConfig::ParseDateTimeText(const std::string& text) {
    std::optional<std::tm> fields = ParseWallClock(text);
    if (!fields) return std::nullopt;
    return std::chrono::system_clock::from_time_t(std::mktime(&*fields));
}

nlohmann::json UserConfig::ToJson() {
    return {
        {"bestLevel", bestLevel},
        {"curLevel", curLevel},
        {"nextLevel", nextLevel},
        {"listNextLevels", listNextLevels},
        {"coin", coin},
        {"ticket", ticket},
        {"live", live},
        {"totalSpend", totalSpend},
        {"totalEarn", totalEarn},
        {"winLevel", winLevel},
        {"amountBooster1", amountBooster1},
        {"amountBooster2", amountBooster2},
        {"amountBooster3", amountBooster3},
        {"amountWinStreak", amountWinStreak},
        {"amountOpen", amountOpen},
        {"dailyLogin", dailyLogin},
        {"amountInter", amountInter},
        {"amountRw", amountRw},
        {"levelShowRemoveAds", levelShowRemoveAds},
        {"lastTimeShowRate", lastTimeShowRate},
        {"amountLevelChestReceived", amountLevelChestReceived},
        {"skinUsing", skinUsing},
        {"startTimeResetEnergy", startTimeResetEnergy},
        {"rate", rate},
        {"music", music},
        {"sound", sound},
        {"vibrate", vibrate},
        {"hasAds", hasAds},
        {"hasInfinityLive", hasInfinityLive},
        {"isRacing", isRacing},
        {"amountRace", amountRace},
        {"levelStartRace", levelStartRace},
        {"myOrderInRace", myOrderInRace},
        {"dayPass", dayPass},
        {"startTimeRace", DateTimeText(startTimeRace)},
        {"startTimePass", DateTimeText(startTimePass)},
        {"retendDay", RetendDay()},
        {"dayPlayed", DayPlayed()},
        {"isLoading", isLoading},
        {"isNewUser", isNewUser},
        {"isNewDay", isNewDay},
        {"amountPlay", amountPlay},
        {"isRewardLive", isRewardLive},
        {"amountReturnToHome", amountReturnToHome},
        {"hasShowRate", hasShowRate},
        {"hasBuyStarterPack", hasBuyStarterPack},
        {"hasBuyRemoveAds", hasBuyRemoveAds},
        {"hasBuyDeal1", hasBuyDeal1},
        {"hasBuyDeal2", hasBuyDeal2},
        {"hasBuy3DayPassPack", hasBuy3DayPassPack},
        {"hasBuy7DayPassPack", hasBuy7DayPassPack},
        {"hasBuy30DayPassPack", hasBuy30DayPassPack},
        {"skinOwned", skinOwned},
        {"screwOwned", screwOwned},
        {"bgOwned", bgOwned},
        {"tableOwned", tableOwned},
    };
}

void UserConfig::WriteInt(const char* key, int& field, int value) {
    field = value;
    Platform::Store().SetInt(key, value);
}

void UserConfig::WriteBool(const char* key, bool& field, bool value) {
    field = value;
    Platform::Store().SetInt(key, value ? 1 : 0);
}

void UserConfig::SetBestLevel(int value) { WriteInt("bestLevel", bestLevel, value); }

void UserConfig::SetCurLevel(int value) {
    curLevel = value;
    if (value > bestLevel) SetBestLevel(value);
}

void UserConfig::SetNextLevel(int value) { WriteInt("nextLevel", nextLevel, value); }
void UserConfig::SetCoin(int value) { WriteInt("coin", coin, std::max(value, 0)); }
void UserConfig::SetTicket(int value) { WriteInt("ticket", ticket, std::max(value, 0)); }
void UserConfig::SetLive(int value) { WriteInt("live", live, value); }
void UserConfig::SetTotalSpend(int value) { WriteInt("totalSpend", totalSpend, value); }
void UserConfig::SetTotalEarn(int value) { WriteInt("totalEarn", totalEarn, value); }
void UserConfig::SetWinLevel(int value) { WriteInt("winLevel", winLevel, value); }
void UserConfig::SetAmountWinStreak(int value) { WriteInt("amountWinStreak", amountWinStreak, std::min(value, 5)); }
void UserConfig::SetAmountOpen(int value) { WriteInt("amountOpen", amountOpen, value); }
void UserConfig::SetDailyLogin(int value) { WriteInt("dailyLogin", dailyLogin, value); }
void UserConfig::SetAmountInter(int value) { WriteInt("amountInter", amountInter, value); }
void UserConfig::SetAmountRw(int value) { WriteInt("amountRw", amountRw, value); }
void UserConfig::SetLevelShowRemoveAds(int value) { WriteInt("levelShowRemoveAds", levelShowRemoveAds, value); }
void UserConfig::SetLastTimeShowRate(int value) { WriteInt("lastTimeShowRate", lastTimeShowRate, value); }
void UserConfig::SetAmountLevelChestReceived(int value) {
    WriteInt("amountLevelChestReceived", amountLevelChestReceived, value);
}
void UserConfig::SetSkinUsing(int value) { WriteInt("skinUsing", skinUsing, value); }

void UserConfig::SetStartTimeResetEnergy(float value) {
    startTimeResetEnergy = value;
    Platform::Store().SetFloat("startTimeResetLive", value);
}

void UserConfig::SetAmountFreeze(int value) { WriteInt("amountBooster1", amountBooster1, value); }
void UserConfig::SetAmountShuffle(int value) { WriteInt("amountBooster2", amountBooster2, value); }
void UserConfig::SetAmountRocket(int value) { WriteInt("amountBooster3", amountBooster3, value); }

int UserConfig::AmountBooster(eBooster booster) const {
    switch (booster) {
    case eBooster::Freeze: return AmountFreeze();
    case eBooster::Shuffle: return AmountShuffle();
    case eBooster::Rocket: return AmountRocket();
    }
    return 0;
}

void UserConfig::SetAmountBooster(eBooster booster, int value) {
    switch (booster) {
    case eBooster::Freeze: SetAmountFreeze(value); break;
    case eBooster::Shuffle: SetAmountShuffle(value); break;
    case eBooster::Rocket: SetAmountRocket(value); break;
    }
}

void UserConfig::SetRate(bool value) { WriteBool("rate", rate, value); }
void UserConfig::SetMusic(bool value) { WriteBool("music", music, value); }
void UserConfig::SetSound(bool value) { WriteBool("sound", sound, value); }
void UserConfig::SetVibrate(bool value) { WriteBool("vibrate", vibrate, value); }
void UserConfig::SetHasAds(bool value) { WriteBool("hasAds", hasAds, value); }
void UserConfig::SetHasInfinityLive(bool value) { WriteBool("hasInfinityLive", hasInfinityLive, value); }
void UserConfig::SetIsRacing(bool value) { WriteBool("isRacing", isRacing, value); }
void UserConfig::SetAmountRace(int value) { WriteInt("amountRace", amountRace, value); }
void UserConfig::SetLevelStartRace(int value) { WriteInt("levelStartRace", levelStartRace, value); }
void UserConfig::SetMyOrderInRace(int value) { WriteInt("myOrderInRace", myOrderInRace, value); }
void UserConfig::SetDayPass(int value) { WriteInt("dayPass", dayPass, value); }

void UserConfig::SetStartTimeRace(DateTime value) {
    startTimeRace = value;
    Platform::Store().SetString("startTimeRace", DateTimeText(value));
}

void UserConfig::SetStartTimePass(DateTime value) {
    startTimePass = value;
    Platform::Store().SetString("startTimePass", DateTimeText(value));
}

int UserConfig::RetendDay() const { return Platform::Store().GetInt("retendDay", 0); }
void UserConfig::SetRetendDay(int value) { Platform::Store().SetInt("retendDay", value); }
int UserConfig::DayPlayed() const { return Platform::Store().GetInt("dayPlayed", 0); }
void UserConfig::SetDayPlayed(int value) { Platform::Store().SetInt("dayPlayed", value); }

} // namespace capy
