#pragma once
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "board/BoardLayers.h"
#include "board/LevelAsset.h"
#include "board/LevelInfoTable.h"
#include "board/LevelSolver.h"
#include "board/ProgressElement.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "util/GameConfig.h"
#include "util/ScreenMeasure.h"
#include "util/Singleton.h"

namespace capy {

class GameObject;
class LevelController;

/// A level asset read and checked, or why it cannot be played.
struct LevelReadResult {
    std::optional<LevelAsset> asset;
    /// Names the file and the broken field (or says the file is missing); empty when sound.
    std::string error;
};

/// What a won level comes to, as the win screen shows it.
struct WinRecord {
    /// The level just won; the profile has already moved on to the next.
    int level = 0;
    /// Whole seconds since the level was loaded.
    int elapsed = 0;
    int coinReward = 0;
    /// What the profile's coins grew by: the reward, less what the int limit cut off.
    int coinsAdded = 0;
    /// Progress towards the next element level, as it stood at the win.
    std::optional<ProgressElement> progress;
};

/// The game scene's flow controller: picks and loads the level for the player's current level
/// (hand-made 1 to 40, then random replays), answers level-info questions, ends a level once and
/// opens the screen that follows, loads templates and sprites by resource path for every part,
/// measures the screen and its safe area when it starts, and offers a faded scene change.
class GameManager : public Singleton<GameManager> {
public:
    static constexpr int MAX_LEVEL = 40;
    /// Random play above MAX_LEVEL draws from this level to MAX_LEVEL.
    static constexpr int FIRST_RANDOM_LEVEL = 10;
    /// From this next level on, play goes beyond the hand-made levels: each win leaves the next
    /// level to a fresh random draw.
    static constexpr int FIRST_RANDOM_NEXT_LEVEL = 40;
    /// Coins of a level above MAX_LEVEL.
    static constexpr int COIN_REWARD_RANDOM_LEVEL = 10;
    /// The reference canvas: 1080 x 1920, following the width up to 9:16, the height beyond.
    static constexpr float REFERENCE_WIDTH = ScreenMeasure::REFERENCE_WIDTH;
    static constexpr float REFERENCE_HEIGHT = ScreenMeasure::REFERENCE_HEIGHT;
    static constexpr float REFERENCE_ASPECT = ScreenMeasure::REFERENCE_ASPECT;
    /// The progress towards the next element is not shown from this level on.
    static constexpr int LAST_PROGRESS_LEVEL = 38;
    /// Where the level assets live: "Levels/" + number.
    static constexpr const char* LEVEL_FOLDER = "Levels/";
    /// Board states the solve at load keeps before it gives up and lets the level be played. The
    /// hand-made levels need at most a few dozen; a search that gives up refuses nothing.
    static constexpr size_t LOAD_SOLVE_STATES = 2000;

    /// Physics layers of the board's colliders, as the templates set them.
    static constexpr int LAYER_CELL = BoardLayers::LAYER_CELL;
    static constexpr int LAYER_CHARACTER = BoardLayers::LAYER_CHARACTER;
    static constexpr int LAYER_STONE = BoardLayers::LAYER_STONE;

    bool canControl = false;
    LevelController* currentLevel = nullptr;
    int layerCell = 1 << LAYER_CELL;
    int layerCharacter = 1 << LAYER_CHARACTER;
    int layerStone = 1 << LAYER_STONE;
    /// The per-level info table, read from `levelInfoTablePath` when the manager wakes.
    LevelInfoTable levelInfoTable;
    std::string levelInfoTablePath = "LevelInfoTable";
    /// Game time at which the current level was loaded.
    float startTime = 0;
    /// The HUD's hidden developer gesture: tap count and time of the last tap.
    int tapCheat = 0;
    float startTimeCheat = 0;
    float screenHeight = REFERENCE_HEIGHT;
    float screenWidth = REFERENCE_WIDTH;
    Rect safeArea{0, 0, 1080, 1920};
    Vec2 minAnchor{0, 0};
    Vec2 maxAnchor{1, 1};
    float safeAreaYBottom = 0;
    float safeAreaYTop = 0;
    /// The Screen::revision MeasureScreen last read; -1 before the first measure.
    int measuredScreenRevision = -1;
    /// The level number whose asset is on the board; 0 before the first level.
    int loadedLevel = 0;

    std::string TypeName() const override { return "GameManager"; }
    void Reflect(Reflector& r) override;
    /// Registers the singleton, then reads the level info table (a refused table is reported on
    /// stderr and leaves the table empty, so every level reads as a level above 40).
    void Awake() override;
    /// Measures the screen, then creates the sound player under this object and starts the
    /// background music.
    void Start() override;

    /// Fills screenWidth/Height, safeArea, the anchors and the insets from the engine's screen
    /// (ScreenMeasure); a screen with no pixels leaves them as they were.
    void MeasureScreen();
    /// MeasureScreen when the screen was resized since the last measure.
    void MeasureScreenIfResized();
    /// Keeps the measures to a resized screen.
    void Update() override;

    /// Loads and starts the level of the player's current level: a win or loss of the previous
    /// attempt still pending is dropped, control on, "LoadLevel", the analytics level start, the
    /// random draw above MAX_LEVEL, the previous board recycled and the new one built. True when
    /// the level is in play; the caller then shows the HUD.
    /// A level asset that is missing or refused never reaches the level controller: the level
    /// and the reason go to stderr, control stays off, the board is cleared, the HUD gives way
    /// to the home screen with a notice, a refused random level is forgotten so that the next
    /// load draws another, and the call returns false.
    bool LoadLevel();
    /// The level number LoadLevel plays for the current level: the current level up to
    /// MAX_LEVEL, above it the stored random level (drawn and stored when there is none or the
    /// stored one is outside FIRST_RANDOM_LEVEL..MAX_LEVEL).
    int ChooseLevelNumber();
    /// Reads "Levels/" + `level`, checks it and searches it for a solution within
    /// `solve.maxStates`; a level the search proves unwinnable is refused. Never throws.
    static LevelReadResult ReadLevel(int level, const SolverOptions& solve = {LOAD_SOLVE_STATES});

    /// Normal above MAX_LEVEL (or for a level the table lacks), otherwise the table's type.
    eTypeLevel GetTypeLevel(int level) const;
    /// 10 above MAX_LEVEL (or for a level the table lacks), otherwise the table's reward.
    int GetCoinRewardLevel(int level) const;
    /// The first level that introduces `element`; -1 when none does.
    int GetLevelUnlockNewElement(eTypeElement element) const;
    /// Progress from the last element level at or before the current level to the next level
    /// that introduces an element; none from level 39 on or after the last element row.
    std::optional<ProgressElement> GetProgressElement() const;
    /// The bookkeeping of a won level, for the win screen as it opens, in this order: the
    /// analytics report with the whole seconds played, the progress and reward of the level just
    /// won, then the profile moved on in one store batch: one more win, the next level, one more
    /// in the streak, from level FIRST_RANDOM_NEXT_LEVEL on the stored random level dropped for a
    /// fresh draw, and the reward in the coins and their running total. Counters stop at the int
    /// limit.
    WinRecord RecordWin();

    /// Ends the level once: emits "EndGame", takes control away, closes the screens open over
    /// the board and calls OnWin or OnLose `delay` seconds later. Does nothing while control is
    /// already off.
    void EndGame(bool win, float delay);
    /// Ends the level with the out-of-space screen 0.1 s later, whether or not control is on; the
    /// screens over the board close as for EndGame.
    void OutOfSpace();
    /// Second halves of the endings: "Win" and the win screen; "Lose" and the lose screen;
    /// "Lose" and the out-of-space screen.
    void OnWin();
    void OnLose();
    void OnOutOfSpace();
    /// Whether the level's ending has begun and its screen is still to come: the level is already
    /// booked as that ending, whatever is pressed before the screen opens.
    bool IsEnding() const;
    /// Gives the board back to the pool (the level controller's RecycleLevel, which also puts an
    /// armed booster away unspent) and drops a win or loss still pending for it.
    void RecycleLevel();
    /// The player gives up the attempt in play (a replay or the way home starts): control off,
    /// the countdown stopped and any pending ending dropped, so nothing of this attempt can still
    /// end the level while the fade covers the screen. Call it when the button is pressed, then
    /// LoadLevel or RecycleLevel under the fade.
    void StopLevel();

    /// The JSON asset at resource path `assetName` (templates and level assets alike), or none
    /// when the store has none or it is unreadable.
    std::optional<nlohmann::json> LoadAsset(const std::string& assetName);
    /// A pooled instance of the template at `assetName`, with no parent; nullptr for an empty
    /// name or a template the store lacks. The caller recycles it (or it recycles itself).
    GameObject* InstantiateTemplate(const std::string& assetName);
    /// `assetName` when the store holds a sprite at that path, otherwise none. Sprites are
    /// drawn by path, so the path is the sprite.
    std::optional<std::string> LoadSprite(const std::string& assetName);

    /// A faded scene change: behind the screen fade, starts loading scene `id` and then calls
    /// `evt` (may be empty). Without screens the change starts at once.
    void LoadScene(int id, std::function<void()> evt = {});
    /// Loads scene `scene` in the background with its activation held, and lets it activate
    /// once the load reports 0.9.
    Routine LoadAsyncGame(int scene);

private:
    void RefuseLevel(int level, const std::string& why);
    void CancelPendingEnding();
    void CloseScreensOverBoard();
};

} // namespace capy
