#pragma once
#include <chrono>
#include <climits>
#include <optional>
#include <span>
#include <string>
#include <variant>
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
/// true only from a stored 1. Fields() lists every key with its type and default. Main thread only.
class UserConfig {
public:
    /// Date-times are kept to the second and stored as local text "YYYY-MM-DD HH:MM:SS".
    using DateTime = std::chrono::system_clock::time_point;

    /// What the store keeps of a field.
    enum class eKeep {
        Transient, ///< nothing: fresh with every process
        Loaded,    ///< read by Init (the default when absent) and written by the setter
        WriteOnly, ///< written by the setter, never read back
        StoreOnly, ///< no field: every get reads the store, every set writes it
    };
    /// Where a field lives; std::monostate for the store-only counters (ints).
    using Member = std::variant<std::monostate, int UserConfig::*, bool UserConfig::*, float UserConfig::*,
                                DateTime UserConfig::*, std::vector<int> UserConfig::*>;
    /// One field of the profile. Stored files rely on the keys and their types: rename nothing.
    struct Field {
        const char* name; ///< the field's own name, as the headless `state` shows it
        const char* key;  ///< its store key; nullptr for a transient field
        eKeep keep;
        Member member;
        int fallback; ///< what Init passes the store for an absent key (a boolean's as 1 or 0)
        /// The range Init holds a loaded integer in: a stored value beyond it (an edited or
        /// damaged store) loads as the nearest end, so it can neither lock play nor show nonsense.
        int lowest = INT_MIN;
        int highest = INT_MAX;
    };
    /// Every field, persisted and transient, in one table that Init, the setters and ToJson read.
    static std::span<const Field> Fields();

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
    nlohmann::json ToJson() const;

    /// The stored text form of a date-time (local time).
    static std::string DateTimeText(DateTime value);
    /// Reads what DateTimeText wrote; nothing for any other text.
    static std::optional<DateTime> ParseDateTimeText(const std::string& text);

    // Properties: a getter named after the field and a setter that stores it and writes its key at
    // once. Keys, defaults and which of them Init loads are listed once, in Fields().

    /// The best level reached; Init loads it.
    int BestLevel() const { return bestLevel; }
    /// May lower the best level (only the CurLevel setter never does).
    void SetBestLevel(int value);
    /// The level being played (1-based); never stored, set to the best level by Init.
    int CurLevel() const { return curLevel; }
    /// Only a value above the best level writes anything: the best level.
    void SetCurLevel(int value);
    /// Which random level to play above level 40; -1 for none yet.
    int NextLevel() const { return nextLevel; }
    void SetNextLevel(int value);
    /// The random levels drawn since the list was last emptied, oldest first; written by
    /// RandomNextLevel only.
    const std::vector<int>& ListNextLevels() const { return listNextLevels; }

    int Coin() const { return coin; }
    /// Never below 0.
    void SetCoin(int value);
    /// Changes the coins by `coinAdd` and keeps the running totals: a gain adds to totalSpend,
    /// a loss (or nothing) to totalEarn. Held inside int; the coins never fall below 0.
    void AddCoins(int coinAdd);
    int Ticket() const { return ticket; }
    /// Never below 0.
    void SetTicket(int value);
    /// Not loaded by Init.
    int Live() const { return live; }
    void SetLive(int value);
    int TotalSpend() const { return totalSpend; }
    void SetTotalSpend(int value);
    int TotalEarn() const { return totalEarn; }
    void SetTotalEarn(int value);
    /// The count of levels won.
    int WinLevel() const { return winLevel; }
    void SetWinLevel(int value);
    int AmountWinStreak() const { return amountWinStreak; }
    /// Never above 5.
    void SetAmountWinStreak(int value);
    /// Raised by one on every Init.
    int AmountOpen() const { return amountOpen; }
    void SetAmountOpen(int value);
    /// Read by CanShowDailyBonus.
    int DailyLogin() const { return dailyLogin; }
    void SetDailyLogin(int value);
    int AmountInter() const { return amountInter; }
    void SetAmountInter(int value);
    int AmountRw() const { return amountRw; }
    void SetAmountRw(int value);
    int LevelShowRemoveAds() const { return levelShowRemoveAds; }
    void SetLevelShowRemoveAds(int value);
    int LastTimeShowRate() const { return lastTimeShowRate; }
    void SetLastTimeShowRate(int value);
    int AmountLevelChestReceived() const { return amountLevelChestReceived; }
    void SetAmountLevelChestReceived(int value);
    int SkinUsing() const { return skinUsing; }
    void SetSkinUsing(int value);
    /// Stored as a float, under a key of its own name ("startTimeResetLive").
    float StartTimeResetEnergy() const { return startTimeResetEnergy; }
    void SetStartTimeResetEnergy(float value);

    /// Freeze boosters owned (field amountBooster1).
    int AmountFreeze() const { return amountBooster1; }
    void SetAmountFreeze(int value);
    /// Shuffle boosters owned (field amountBooster2).
    int AmountShuffle() const { return amountBooster2; }
    void SetAmountShuffle(int value);
    /// Rocket boosters owned (field amountBooster3).
    int AmountRocket() const { return amountBooster3; }
    void SetAmountRocket(int value);
    /// The count of `booster`; 0 for a value outside eBooster.
    int AmountBooster(eBooster booster) const;
    /// Sets the count of `booster` through its setter; a value outside eBooster changes nothing.
    void SetAmountBooster(eBooster booster, int value);

    bool Rate() const { return rate; }
    void SetRate(bool value);
    /// Background music plays only while on.
    bool Music() const { return music; }
    void SetMusic(bool value);
    /// Sound effects play only while on.
    bool Sound() const { return sound; }
    void SetSound(bool value);
    /// Haptic pulses are given only while on.
    bool Vibrate() const { return vibrate; }
    void SetVibrate(bool value);
    /// A stuck player is shown the next move of a solution now and then.
    bool Hints() const { return hints; }
    void SetHints(bool value);
    /// Levels are played without the countdown (and so without Freeze).
    bool Relaxed() const { return relaxed; }
    void SetRelaxed(bool value);
    bool HasAds() const { return hasAds; }
    void SetHasAds(bool value);
    bool HasInfinityLive() const { return hasInfinityLive; }
    void SetHasInfinityLive(bool value);

    // Not loaded by Init: the setters write, nothing reads back.
    bool IsRacing() const { return isRacing; }
    void SetIsRacing(bool value);
    int AmountRace() const { return amountRace; }
    void SetAmountRace(int value);
    int LevelStartRace() const { return levelStartRace; }
    void SetLevelStartRace(int value);
    int MyOrderInRace() const { return myOrderInRace; }
    void SetMyOrderInRace(int value);
    int DayPass() const { return dayPass; }
    void SetDayPass(int value);
    DateTime StartTimeRace() const { return startTimeRace; }
    /// Written as DateTimeText.
    void SetStartTimeRace(DateTime value);
    DateTime StartTimePass() const { return startTimePass; }
    /// Written as DateTimeText.
    void SetStartTimePass(DateTime value);
    /// No field: read from the store on every call (absent reads 0).
    int RetendDay() const;
    void SetRetendDay(int value);
    /// No field: read from the store on every call (absent reads 0).
    int DayPlayed() const;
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
    struct Table;
    UserConfig() = default;
    /// Init's work, inside its batch.
    void Load();
    /// Stores `value` in the field and writes it under the field's key.
    template <auto member, class T>
    void Write(T value);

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
    bool hints = false;
    bool relaxed = false;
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
