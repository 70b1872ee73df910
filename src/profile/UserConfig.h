#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "profile/eBooster.h"

namespace capy {

/// The player's profile: one plain object for the life of the process, loaded once by Init and
/// written through to Platform::Store() by every setter that has a key (there is no save step).
///
/// Properties are getter/setter pairs named after the field: `Coin()` reads `coin`,
/// `SetCoin(v)` stores it and writes key "coin". Persisted fields are private so no write can
/// bypass the store; transient fields are public data. Booleans are stored as 1 and 0 and load as
/// true only from a stored 1. Main thread only.
class UserConfig {
public:
    /// Date-times are kept to the second and stored as local text "YYYY-MM-DD HH:MM:SS".
    using DateTime = std::chrono::system_clock::time_point;

    /// The single profile, constructed on first access without touching the store.
    static UserConfig& Instance();
    /// Drops the profile so the next Instance() constructs a fresh one (tests; a "restart").
    static void ResetForTests();

    /// Loads the profile from the store, counts this start and notes a first start ever.
    /// Called once, by the start-up loader, before anything else reads the profile.
    void Init();
    /// Draws a level from 10 to 40 not drawn since the recent list was last emptied (it empties
    /// after 9 draws), remembers it in "ListNextLevels" and returns it. The caller stores it via SetNextLevel.
    int RandomNextLevel();
    /// The new-day check of the start-up loader: true on a new day; adds the days passed to "retent_type".
    bool CanShowDailyBonus();
    /// True when the device has no network reachability at all.
    bool HasTurnOffInternet() const;
    /// Every field under its own name (and the store-backed retendDay and dayPlayed), for the headless `state`.
    nlohmann::json ToJson();

    /// The stored text form of a date-time (local time).
    static std::string DateTimeText(DateTime value);
    /// Reads what DateTimeText wrote; nothing for any other text.
    static std::optional<DateTime> ParseDateTimeText(const std::string& text);

    // Properties. Each `///` names the stored key; "loaded" keys are read by Init with the default shown.

    /// "bestLevel", loaded (1): the best level reached.
    int BestLevel() const { return bestLevel; }
    /// Stores the best level; may lower it (only the CurLevel setter never does).
    void SetBestLevel(int value);
    /// No key: the level being played (1-based), set to the best level by Init.
    int CurLevel() const { return curLevel; }
    /// Sets the level being played; only a value above the best level writes anything (the best level).
    void SetCurLevel(int value);
    /// "nextLevel", loaded (-1): which random level to play above level 40; -1 for none yet.
    int NextLevel() const { return nextLevel; }
    /// Stores and writes the next random level.
    void SetNextLevel(int value);
    /// "ListNextLevels", loaded (empty): the random levels drawn since the list was last emptied, oldest first.
    const std::vector<int>& ListNextLevels() const { return listNextLevels; }

    /// "coin", loaded (0).
    int Coin() const { return coin; }
    /// Stores and writes the coins, never below 0.
    void SetCoin(int value);
    /// "ticket", loaded (0).
    int Ticket() const { return ticket; }
    /// Stores and writes the tickets, never below 0.
    void SetTicket(int value);
    /// "live", not loaded.
    int Live() const { return live; }
    /// Stores and writes "live".
    void SetLive(int value);
    /// "totalSpend", loaded (0).
    int TotalSpend() const { return totalSpend; }
    /// Stores and writes "totalSpend".
    void SetTotalSpend(int value);
    /// "totalEarn", loaded (0).
    int TotalEarn() const { return totalEarn; }
    /// Stores and writes "totalEarn".
    void SetTotalEarn(int value);
    /// "winLevel", loaded (0): the count of levels won.
    int WinLevel() const { return winLevel; }
    /// Stores and writes "winLevel".
    void SetWinLevel(int value);
    /// "amountWinStreak", loaded (0).
    int AmountWinStreak() const { return amountWinStreak; }
    /// Stores and writes the win streak, never above 5.
    void SetAmountWinStreak(int value);
    /// "amountOpen", loaded (0) and raised by one on every Init.
    int AmountOpen() const { return amountOpen; }
    /// Stores and writes "amountOpen".
    void SetAmountOpen(int value);
    /// "dailyLogin", loaded (0): read by CanShowDailyBonus.
    int DailyLogin() const { return dailyLogin; }
    /// Stores and writes "dailyLogin".
    void SetDailyLogin(int value);
    /// "amountInter", loaded (0).
    int AmountInter() const { return amountInter; }
    /// Stores and writes "amountInter".
    void SetAmountInter(int value);
    /// "amountRw", loaded (0).
    int AmountRw() const { return amountRw; }
    /// Stores and writes "amountRw".
    void SetAmountRw(int value);
    /// "levelShowRemoveAds", loaded (0).
    int LevelShowRemoveAds() const { return levelShowRemoveAds; }
    /// Stores and writes "levelShowRemoveAds".
    void SetLevelShowRemoveAds(int value);
    /// "lastTimeShowRate", loaded (0).
    int LastTimeShowRate() const { return lastTimeShowRate; }
    /// Stores and writes "lastTimeShowRate".
    void SetLastTimeShowRate(int value);
    /// "amountLevelChestReceived", loaded (0).
    int AmountLevelChestReceived() const { return amountLevelChestReceived; }
    /// Stores and writes "amountLevelChestReceived".
    void SetAmountLevelChestReceived(int value);
    /// "skinUsing", loaded (0).
    int SkinUsing() const { return skinUsing; }
    /// Stores and writes "skinUsing".
    void SetSkinUsing(int value);
    /// "startTimeResetLive" (a float), loaded (0).
    float StartTimeResetEnergy() const { return startTimeResetEnergy; }
    /// Stores and writes "startTimeResetLive".
    void SetStartTimeResetEnergy(float value);

    /// "amountBooster1", loaded (2): Freeze boosters owned.
    int AmountFreeze() const { return amountBooster1; }
    /// Stores and writes "amountBooster1".
    void SetAmountFreeze(int value);
    /// "amountBooster2", loaded (2): Shuffle boosters owned.
    int AmountShuffle() const { return amountBooster2; }
    /// Stores and writes "amountBooster2".
    void SetAmountShuffle(int value);
    /// "amountBooster3", loaded (2): Rocket boosters owned.
    int AmountRocket() const { return amountBooster3; }
    /// Stores and writes "amountBooster3".
    void SetAmountRocket(int value);
    /// The count of `booster`; 0 for a value outside eBooster.
    int AmountBooster(eBooster booster) const;
    /// Sets the count of `booster` through its setter; a value outside eBooster changes nothing.
    void SetAmountBooster(eBooster booster, int value);

    /// "rate", loaded (off).
    bool Rate() const { return rate; }
    /// Stores and writes "rate".
    void SetRate(bool value);
    /// "music", loaded (on): background music plays only while on.
    bool Music() const { return music; }
    /// Stores and writes "music".
    void SetMusic(bool value);
    /// "sound", loaded (on): sound effects play only while on.
    bool Sound() const { return sound; }
    /// Stores and writes "sound".
    void SetSound(bool value);
    /// "vibrate", loaded (on): haptic pulses are given only while on.
    bool Vibrate() const { return vibrate; }
    /// Stores and writes "vibrate".
    void SetVibrate(bool value);
    /// "hasAds", loaded (on).
    bool HasAds() const { return hasAds; }
    /// Stores and writes "hasAds".
    void SetHasAds(bool value);
    /// "hasInfinityLive", loaded (off).
    bool HasInfinityLive() const { return hasInfinityLive; }
    /// Stores and writes "hasInfinityLive".
    void SetHasInfinityLive(bool value);

    /// "isRacing", not loaded.
    bool IsRacing() const { return isRacing; }
    /// Stores and writes "isRacing".
    void SetIsRacing(bool value);
    /// "amountRace", not loaded.
    int AmountRace() const { return amountRace; }
    /// Stores and writes "amountRace".
    void SetAmountRace(int value);
    /// "levelStartRace", not loaded.
    int LevelStartRace() const { return levelStartRace; }
    /// Stores and writes "levelStartRace".
    void SetLevelStartRace(int value);
    /// "myOrderInRace", not loaded.
    int MyOrderInRace() const { return myOrderInRace; }
    /// Stores and writes "myOrderInRace".
    void SetMyOrderInRace(int value);
    /// "dayPass", not loaded.
    int DayPass() const { return dayPass; }
    /// Stores and writes "dayPass".
    void SetDayPass(int value);
    /// "startTimeRace" (date-time text), not loaded.
    DateTime StartTimeRace() const { return startTimeRace; }
    /// Stores and writes "startTimeRace" as DateTimeText.
    void SetStartTimeRace(DateTime value);
    /// "startTimePass" (date-time text), not loaded.
    DateTime StartTimePass() const { return startTimePass; }
    /// Stores and writes "startTimePass" as DateTimeText.
    void SetStartTimePass(DateTime value);
    /// "retendDay", read from the store on every call (absent reads 0).
    int RetendDay() const;
    /// Writes "retendDay".
    void SetRetendDay(int value);
    /// "dayPlayed", read from the store on every call (absent reads 0).
    int DayPlayed() const;
    /// Writes "dayPlayed".
    void SetDayPlayed(int value);

    // Transient fields: never stored, fresh with every process.
    bool isLoading = true;
    bool isNewUser = false;
    bool isNewDay = false;
    int amountPlay = 0;
    bool isRewardLive = false;
    int amountReturnToHome = 0;
    bool hasShowRate = false;
    bool hasBuyStarterPack = false;
    bool hasBuyRemoveAds = false;
    bool hasBuyDeal1 = false;
    bool hasBuyDeal2 = false;
    bool hasBuy3DayPassPack = false;
    bool hasBuy7DayPassPack = false;
    bool hasBuy30DayPassPack = false;
    std::vector<int> skinOwned;
    std::vector<int> screwOwned;
    std::vector<int> bgOwned;
    std::vector<int> tableOwned;

private:
    UserConfig() = default;
    void WriteInt(const char* key, int& field, int value);
    void WriteBool(const char* key, bool& field, bool value);

    int bestLevel = 0;
    int curLevel = 0;
    int nextLevel = 0;
    int coin = 0;
    int ticket = 0;
    int live = 0;
    int totalSpend = 0;
    int totalEarn = 0;
    int winLevel = 0;
    int amountBooster1 = 0;
    int amountBooster2 = 0;
    int amountBooster3 = 0;
    int amountWinStreak = 0;
    int amountOpen = 0;
    int dailyLogin = 0;
    int amountInter = 0;
    int amountRw = 0;
    int levelShowRemoveAds = 0;
    int lastTimeShowRate = 0;
    int amountLevelChestReceived = 0;
    int skinUsing = 0;
    float startTimeResetEnergy = 0.0f;
    bool rate = false;
    bool music = false;
    bool sound = false;
    bool vibrate = false;
    bool hasAds = false;
    bool hasInfinityLive = false;
    bool isRacing = false;
    int amountRace = 0;
    int levelStartRace = 0;
    int myOrderInRace = 0;
    int dayPass = 0;
    DateTime startTimeRace{};
    DateTime startTimePass{};
    std::vector<int> listNextLevels;
};

} // namespace capy
