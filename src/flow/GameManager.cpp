#include "flow/GameManager.h"

#include <cmath>
#include <iostream>

#include "board/LevelLoader.h"
#include "engine/ObjectPool.h"
#include "engine/Reflect.h"
#include "engine/ResourcePaths.h"
#include "engine/Resources.h"
#include "engine/SpriteCatalog.h"
#include "flow/LevelController.h"
#include "flow/LevelScreens.h"
#include "platform/Platform.h"
#include "profile/SaturatedAdd.h"
#include "profile/UserConfig.h"
#include "util/SoundHook.h"
#include "util/SoundManager.h"

namespace capy {

namespace {

float Now() { return static_cast<float>(Engine::Current().time().time()); }

} // namespace

void GameManager::Reflect(Reflector& r) {
    r.Field("canDestroyOnLoad", canDestroyOnLoad);
    r.Field("layerCell", layerCell);
    r.Field("layerCharacter", layerCharacter);
    r.Field("layerStone", layerStone);
    r.Field("currentLevel", currentLevel, Reflector::eOptional);
    r.Field("levelInfoTable", levelInfoTablePath);
}

void GameManager::Awake() {
    Singleton<GameManager>::Awake();
    if (IsPendingDestroy() || levelInfoTablePath.empty()) return;
    const std::string file = levelInfoTablePath + ".json";
    std::optional<std::string> text = ResourcePaths::ReadText(levelInfoTablePath, ".json");
    if (!text) {
        std::cerr << "Level info table " << file << " is missing; every level counts as normal\n";
        return;
    }
    LevelInfoTableResult read = ParseLevelInfoTable(*text, file);
    if (!read.Ok()) {
        std::cerr << "Level info table refused; every level counts as normal:\n" << read.Error() << '\n';
        return;
    }
    levelInfoTable = std::move(*read.table);
}

void GameManager::Start() {
    MeasureScreen();
    // The sound player's template starts the background music itself.
    SoundManager::InitInstance(&gameObject());
}

void GameManager::Update() { MeasureScreenIfResized(); }

void GameManager::MeasureScreenIfResized() {
    if (measuredScreenRevision != Engine::Current().screen().revision) MeasureScreen();
}

void GameManager::MeasureScreen() {
    const Screen& screen = Engine::Current().screen();
    measuredScreenRevision = screen.revision;
    const std::optional<ScreenMeasure> m = ScreenMeasure::Of(screen);
    if (!m) return;
    screenWidth = m->screenWidth;
    screenHeight = m->screenHeight;
    safeArea = m->safeArea;
    minAnchor = m->minAnchor;
    maxAnchor = m->maxAnchor;
    safeAreaYBottom = m->safeAreaYBottom;
    safeAreaYTop = m->safeAreaYTop;
}

int GameManager::ChooseLevelNumber() {
    UserConfig& profile = UserConfig::Instance();
    if (profile.CurLevel() <= MAX_LEVEL) return profile.CurLevel();
    // Anything outside the random range (-1 for none, or a damaged store) is drawn afresh.
    // The draw's memory and the level drawn are stored together.
    if (profile.NextLevel() < FIRST_RANDOM_LEVEL || profile.NextLevel() > MAX_LEVEL)
        Platform::Store().Batch([&profile] { profile.SetNextLevel(profile.RandomNextLevel()); });
    return profile.NextLevel();
}

LevelReadResult GameManager::ReadLevel(int level, const SolverOptions& solve) {
    const std::string path = LEVEL_FOLDER + std::to_string(level);
    const std::string file = path + ".json";
    std::optional<std::string> text = ResourcePaths::ReadText(path, ".json");
    if (!text) return {std::nullopt, file + ": no such level asset"};
    LevelAssetResult read = ParseLevelAsset(*text, file);
    if (!read.Ok()) return {std::nullopt, read.Error()};
    // A board that passes every check may still never be cleared; the player would only find out
    // when the countdown ran out.
    const SolverResult solved = SolveLevel(read.asset->levelData, solve);
    if (solved.ProvenUnsolvable()) return {std::nullopt, file + ": the level cannot be won: " + solved.problem};
    return {std::move(read.asset), {}};
}

bool GameManager::LoadLevel() {
    // An ending of the previous attempt must not land on the new one.
    CancelPendingEnding();
    // The asset is read and checked before anything is announced, so a level that cannot be
    // played starts nothing.
    const int level = ChooseLevelNumber();
    LevelReadResult read = ReadLevel(level);
    if (!read.asset) {
        RefuseLevel(level, read.error);
        return false;
    }

    canControl = true;
    startTime = Now();
    Engine::Current().events().Emit("LoadLevel");
    Platform::Analytics().LevelStarted(UserConfig::Instance().CurLevel());

    RecycleLevel();
    LevelController* controller = LevelController::Instance();
    if (!controller->Init(*read.asset)) {
        RefuseLevel(level, controller->initError);
        return false;
    }
    loadedLevel = level;
    return true;
}

void GameManager::RefuseLevel(int level, const std::string& why) {
    std::cerr << "Level " << level << " cannot be played:\n" << why << '\n';
    canControl = false;
    RecycleLevel();
    loadedLevel = 0;
    // A random level that cannot be played would otherwise come back on every load.
    UserConfig& profile = UserConfig::Instance();
    if (profile.CurLevel() > MAX_LEVEL) profile.SetNextLevel(-1);
    // A HUD over no board has nothing to offer; the home screen leads on.
    LevelScreens* screens = LevelScreens::Current();
    if (!screens) return;
    screens->HideIngameMenu();
    screens->ShowMainMenu();
    screens->ShowNoticeMenu("Level " + std::to_string(level) + " could not be loaded", false);
}

eTypeLevel GameManager::GetTypeLevel(int level) const {
    const auto& infos = levelInfoTable.levelInfos;
    if (level > MAX_LEVEL || level < 1 || level > static_cast<int>(infos.size())) return eTypeLevel::Normal;
    return infos[static_cast<std::size_t>(level - 1)].eTypeLevel;
}

int GameManager::GetCoinRewardLevel(int level) const {
    const auto& infos = levelInfoTable.levelInfos;
    if (level > MAX_LEVEL || level < 1 || level > static_cast<int>(infos.size())) return COIN_REWARD_RANDOM_LEVEL;
    return infos[static_cast<std::size_t>(level - 1)].coin;
}

int GameManager::GetLevelUnlockNewElement(eTypeElement element) const {
    const auto& infos = levelInfoTable.levelInfos;
    for (std::size_t i = 0; i < infos.size(); ++i)
        if (infos[i].eTypeElement == element) return static_cast<int>(i) + 1;
    return -1;
}

std::optional<ProgressElement> GameManager::GetProgressElement() const {
    const int c = UserConfig::Instance().CurLevel();
    if (c > LAST_PROGRESS_LEVEL) return std::nullopt;
    const auto& infos = levelInfoTable.levelInfos;
    const int count = static_cast<int>(infos.size());
    auto element = [&](int index) { return infos[static_cast<std::size_t>(index)].eTypeElement; };

    int next = -1;
    for (int i = std::max(c, 0); i < count; ++i)
        if (element(i) != eTypeElement::None) {
            next = i;
            break;
        }
    if (next < 0) return std::nullopt;

    // Index 0 is never read: a stretch that began on level 1 starts there anyway.
    int prevLevel = 1;
    for (int i = std::min(c - 1, count - 1); i >= 1; --i)
        if (element(i) != eTypeElement::None) {
            prevLevel = i + 1;
            break;
        }
    return ProgressElement(prevLevel, next + 1, element(next));
}

WinRecord GameManager::RecordWin() {
    UserConfig& user = UserConfig::Instance();
    WinRecord win;
    win.level = user.CurLevel();
    // Whole seconds since the level was loaded. The load time is kept as a float, so a
    // millisecond of slack keeps an exact whole second from reading as the one before.
    const double played = Engine::Current().time().time() - startTime;
    win.elapsed = played > 0 ? static_cast<int>(std::floor(played + 1e-3)) : 0;
    Platform::Analytics().LevelFinished(true, win.elapsed, win.level);
    win.progress = GetProgressElement();
    win.coinReward = GetCoinRewardLevel(win.level);

    // One batch: a kill partway must not leave the next level without its coins, nor the win
    // count without the best level. The wallet only shows the coins arriving.
    Platform::Store().Batch([&] {
        user.SetWinLevel(SaturatedAdd(user.WinLevel(), 1));
        user.SetCurLevel(SaturatedAdd(user.CurLevel(), 1));
        user.SetAmountWinStreak(SaturatedAdd(user.AmountWinStreak(), 1));
        if (user.CurLevel() >= FIRST_RANDOM_NEXT_LEVEL) user.SetNextLevel(-1);
        const int coinsBefore = user.Coin();
        user.AddCoins(win.coinReward);
        win.coinsAdded = user.Coin() - coinsBefore;
    });
    return win;
}

void GameManager::EndGame(bool win, float delay) {
    if (!canControl) return;
    Engine::Current().events().Emit("EndGame");
    canControl = false;
    CloseScreensOverBoard();
    if (win) Invoke(&GameManager::OnWin, delay);
    else Invoke(&GameManager::OnLose, delay);
}

void GameManager::OutOfSpace() {
    Engine::Current().events().Emit("EndGame");
    canControl = false;
    CloseScreensOverBoard();
    Invoke(&GameManager::OnOutOfSpace, 0.1f);
}

void GameManager::OnWin() {
    PlaySound("Win");
    if (LevelScreens* screens = LevelScreens::Current()) screens->ShowWinMenu();
}

void GameManager::OnLose() {
    PlaySound("Lose");
    if (LevelScreens* screens = LevelScreens::Current()) screens->ShowLoseMenu();
}

void GameManager::OnOutOfSpace() {
    PlaySound("Lose");
    if (LevelScreens* screens = LevelScreens::Current()) screens->ShowOutOfSpaceMenu();
}

bool GameManager::IsEnding() const {
    return IsInvoking(&GameManager::OnWin) || IsInvoking(&GameManager::OnLose) ||
           IsInvoking(&GameManager::OnOutOfSpace);
}

void GameManager::CloseScreensOverBoard() {
    // A popup opened during the last run would otherwise stay under the ending's screen and
    // into the next level.
    if (LevelScreens* screens = LevelScreens::Current()) screens->CloseScreensOverBoard();
}

void GameManager::RecycleLevel() {
    CancelPendingEnding();
    if (LevelController* controller = LevelController::InstanceIfAlive()) controller->RecycleLevel();
}

void GameManager::StopLevel() {
    canControl = false;
    CancelPendingEnding();
    if (LevelController* controller = LevelController::InstanceIfAlive()) controller->StopLevelTimer();
}

void GameManager::CancelPendingEnding() {
    CancelInvoke(&GameManager::OnWin);
    CancelInvoke(&GameManager::OnLose);
    CancelInvoke(&GameManager::OnOutOfSpace);
}

std::optional<nlohmann::json> GameManager::LoadAsset(const std::string& assetName) {
    if (assetName.empty()) return std::nullopt;
    return Engine::Current().Service<Resources>().LoadJson(assetName);
}

GameObject* GameManager::InstantiateTemplate(const std::string& assetName) {
    if (assetName.empty()) return nullptr;
    // The pool finds the template itself and yields nothing when the store lacks it, so the
    // file is not read twice.
    return Engine::Current().Service<ObjectPool>().Spawn(assetName);
}

std::optional<std::string> GameManager::LoadSprite(const std::string& assetName) {
    if (assetName.empty() || !SpriteCatalog::Get(assetName).found) return std::nullopt;
    return assetName;
}

void GameManager::LoadScene(int id, std::function<void()> evt) {
    auto change = [this, id, evt = std::move(evt)] {
        StartRoutine(LoadAsyncGame(id));
        if (evt) evt();
    };
    // Without screens there is no fade to hide the change behind.
    if (LevelScreens* screens = LevelScreens::Current()) screens->Fade(std::move(change));
    else change();
}

Routine GameManager::LoadAsyncGame(int scene) {
    std::shared_ptr<AsyncOperation> op = Engine::Current().scenes().LoadSceneAsync(scene);
    if (!op) co_return;
    op->allowSceneActivation = false;
    while (!op->isDone) {
        if (op->progress == 0.9f) op->allowSceneActivation = true;
        co_await NextFrame{};
    }
}

} // namespace capy
