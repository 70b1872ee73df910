/*
 * Opens and closes the game's screens and answers questions about what lies over the board. The
 * HUD and the home screen come from the scene; the others are made from templates when needed and
 * kept in handles for reuse. A failed creation leaves its reason in screenFault_, which the fault
 * panel shows with a retry, and the ending screens also have a way on to the next load. Each frame
 * the manager checks that the profile is still being saved and tells the player once when it is
 * not.
 */
#include "menus/UIManager.h"

#include <iostream>

#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/FieldReader.h"
#include "engine/Reflect.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/TweenGraphic.h"
#include "flow/GameManager.h"
#include "menus/EconomyMenu.h"
#include "menus/IngameMenu.h"
#include "menus/NoticePanel.h"
#include "menus/RewardMenu.h"
#include "platform/Platform.h"
#include "profile/UserConfig.h"
#include "ui/FadeMenu.h"
#include "ui/RatePanel.h"
#include "ui/TutorialUI.h"
#include "util/LoadFaultPanel.h"

namespace capy {

void UIManager::Reflect(Reflector& r) {
    r.Field("ingameMenu", ingameMenu);
    r.Field("mainMenu", mainMenu);
    // The created screens start empty; other parts read them here to reach a screen.
    r.Field("winMenu", winMenu, Reflector::eOptional);
    r.Field("rateMenu", rateMenu, Reflector::eOptional);
    r.Field("noticeMenu", noticeMenu, Reflector::eOptional);
    r.Field("adsLoadingMenu", adsLoadingMenu, Reflector::eOptional);
    r.Field("settingMenu", settingMenu, Reflector::eOptional);
    r.Field("buyItemMenu", buyItemMenu, Reflector::eOptional);
    r.Field("itemUsingMenu", itemUsingMenu, Reflector::eOptional);
    r.Field("loseMenu", loseMenu, Reflector::eOptional);
    r.Field("rewardMenu", rewardMenu, Reflector::eOptional);
    r.Field("cheatMenu", cheatMenu, Reflector::eOptional);
    r.Field("noticeHardMenu", noticeHardMenu, Reflector::eOptional);
    r.Field("newBoosterMenu", newBoosterMenu, Reflector::eOptional);
    r.Field("newElementMenu", newElementMenu, Reflector::eOptional);
    r.Field("outOfSpaceMenu", outOfSpaceMenu, Reflector::eOptional);
    // Parents of the created screens. The first takes the win, lose, out-of-space, reward, item,
    // settings and hard-level screens; the second takes notices, introductions, ad loading, rating
    // and cheats.
    r.Field("parentUI1", parentUI1);
    r.Field("parentUI2", parentUI2);
    r.Field("bgItem", bgItem);
}

void UIManager::Awake() {
    Singleton<UIManager>::Awake();
    // A second manager that did not become the singleton must not take over the level's screen
    // calls.
    if (InstanceIfAlive() == this) LevelScreens::Install(this, this);
}

void UIManager::Start() {
    // The last argument marks this manager as the listener's owner; OnDestroy passes the same
    // pointer to remove it.
    Engine::Current().events().Listen(
        "Purchased", [this] { Purchased(); }, this);
    UserConfig& profile = UserConfig::Instance();
    profile.isLoading = false;
    // A profile on level 1 skips the home screen and goes straight onto the board; from level 2
    // on, the home screen opens first. The HUD appears only if the level did load.
    if (profile.CurLevel() > 1) {
        if (mainMenu) mainMenu->Show();
        return;
    }
    if (GameManager::Instance()->LoadLevel() && ingameMenu) ingameMenu->Show();
}

void UIManager::OnDestroy() {
    Engine::Current().events().StopListening("Purchased", this);
    // Clears the registration only when it is this manager's own, so one installed by another
    // manager stays.
    if (LevelScreens::Current() == this) LevelScreens::Install(nullptr, nullptr);
}

// toldNotSaving_ limits the notice to one per outage: it is set when the notice goes up and
// cleared once saving works again, so a later outage is told anew. When one of the checks below
// holds the notice back, the flag stays false and the next frame tries again, so the message is
// delayed, not lost.
void UIManager::Update() {
    if (Platform::Store().IsSaving()) {
        toldNotSaving_ = false;
        return;
    }
    if (toldNotSaving_) return;
    // Not over a board the countdown runs on, and not in place of a notice the player reads.
    if (GameManager* game = GameManager::InstanceIfAlive(); game && game->canControl) return;
    if (noticeMenu && noticeMenu->gameObject().activeInHierarchy()) return;
    toldNotSaving_ = true;
    ShowNoticeMenu(NOT_SAVING_NOTICE, false);
}

// Returns null on failure, with the reason left in screenFault_ for TellScreenFault to show.
UIMenu* UIManager::CreateScreen(const std::string& path, Transform* parent) {
    Resources& resources = Engine::Current().Service<Resources>();
    GameObject* made = resources.Instantiate(path, parent);
    if (!made) {
        // A refused template has said why already; a missing one would leave the game waiting in
        // silence for a screen that never comes.
        screenFault_ = resources.LastError();
        if (screenFault_.empty()) {
            screenFault_ = path + ".json: no such screen template; the screen cannot be shown";
            // insert(...).second is true only the first time a path is added, so a missing
            // template is logged once however often its screen is asked for.
            if (missingReported.insert(path).second) std::cerr << screenFault_ << '\n';
        }
        return nullptr;
    }
    // Puts the new screen at its parent's origin and at full scale, whatever root position and
    // scale the template holds.
    made->transform().SetLocalPosition({0, 0, 0});
    made->transform().SetLocalScale({1, 1, 1});
    UIMenu* screen = made->GetComponent<UIMenu>();
    if (!screen) {
        screenFault_ = path + ".json: the template has no screen component";
        std::cerr << screenFault_ << '\n';
        // An object without a UIMenu could not be shown or hidden through a handle, so it is not
        // left under the parent. The null in screen is then returned as the failure.
        Engine::Current().Destroy(made);
    }
    return screen;
}

void UIManager::TellScreenFault(std::function<void()> retry, std::function<void()> goOn) {
    // An empty goOn becomes a function that does nothing, so it can be called below without a
    // check.
    if (!goOn) goOn = [] {};
    auto again = [retry = std::move(retry)] {
        // The file may have been mended or become readable since.
        Engine::Current().Service<Resources>().ClearCache();
        retry();
    };
    // Copied before goOn is moved into the call. If Show returns false, the moved-from goOn can no
    // longer be relied on, and this copy carries the game on at once.
    std::function<void()> onward = goOn;
    if (!LoadFaultPanel::Show(screenFault_, std::move(again), std::move(goOn))) onward();
}

// Either the component or its whole object may be marked for destruction. Both are checked, since
// reusing such a screen would show something about to vanish.
bool UIManager::IsDoomed(const UIMenu& screen) {
    return screen.IsPendingDestroy() || screen.gameObject().IsPendingDestroy();
}

// Each parameter is wrapped in a JSON object of its own, so content with "Loading..." is read as
// {"content": "Loading..."}. A bad name or value is then reported alone and the remaining
// parameters are still applied.
void UIManager::SetParameters(UIMenu& screen, const Parameters& params) {
    for (const auto& [name, value] : params) {
        nlohmann::json one = nlohmann::json::object();
        one[name] = value;
        FieldReader reader(one, ComponentRegistry::NameOf(screen));
        // Read returns the reason for a failure; an empty string means the field was set.
        if (std::string why = reader.Read(screen); !why.empty()) std::cerr << "UI: show parameter " << why << "\n";
    }
}

void UIManager::ShowIngameMenu() {
    if (ingameMenu) ingameMenu->Show();
}

void UIManager::ShowMainMenu() {
    if (mainMenu) mainMenu->Show();
}

void UIManager::HideIngameMenu() {
    // A HUD that is already switched off is left alone, so its hide step does not run again.
    if (IngameMenu* hud = ingameMenu.get(); hud && hud->gameObject().activeSelf()) hud->Hide();
}

void UIManager::ShowWinMenu() {
    if (ingameMenu) ingameMenu->Hide();
    if (EconomyMenu* wallet = EconomyMenu::Instance()) wallet->Show();
    // The last argument is the way on when the screen cannot be made. It may run much later, from
    // the fault panel, so it holds a handle to the manager.
    ShowCreated(winMenu, "UI/WinMenu", parentUI1, {}, [self = Handle<UIManager>(this)] {
        // The win screen is where a win is booked; without it the win still counts.
        if (GameManager* game = GameManager::InstanceIfAlive()) game->RecordWin();
        if (UIManager* manager = self.get()) manager->GoOnWithoutScreen();
    });
}

void UIManager::ShowLoseMenu() {
    ShowCreated(loseMenu, "UI/LoseMenu", parentUI1, {}, [self = Handle<UIManager>(this)] {
        if (UIManager* manager = self.get()) manager->GoOnWithoutScreen();
    });
}

void UIManager::ShowOutOfSpaceMenu() {
    ShowCreated(outOfSpaceMenu, "UI/OutOfSpaceMenu", parentUI1, {}, [self = Handle<UIManager>(this)] {
        if (UIManager* manager = self.get()) manager->GoOnWithoutScreen();
    });
}

void UIManager::GoOnWithoutScreen() {
    // The ending's screen is the only way on from a finished board, so without it the game loads
    // the level the profile holds now and gives the board back.
    GameManager* game = GameManager::InstanceIfAlive();
    if (!game) return;
    std::cerr << "UI: going on to level " << UserConfig::Instance().CurLevel() << " without the screen\n";
    // The HUD comes back only with a loaded level; after a failed load it stays as it was.
    if (game->LoadLevel()) ShowIngameMenu();
}

void UIManager::ShowNoticeHardMenu() { ShowCreated(noticeHardMenu, "UI/NoticeHardMenu", parentUI1); }

void UIManager::ShowRewardMenu(const RewardData& rewardData) {
    // A record is no reflected field, so it is handed over directly, before Show.
    if (rewardMenu && IsDoomed(*rewardMenu)) rewardMenu.reset();
    // A screen marked for destruction was dropped just above, so it is made anew here. Otherwise
    // the existing one is reused and given the new reward.
    if (!rewardMenu) rewardMenu = CreateScreen("UI/RewardMenu", parentUI1);
    if (!rewardMenu) {
        // The retry repeats the whole method with its own copy of the reward, because the caller's
        // object may be gone when the player presses it.
        TellScreenFault(
            [self = Handle<UIManager>(this), rewardData] {
                if (UIManager* manager = self.get()) manager->ShowRewardMenu(rewardData);
            },
            {});
        return;
    }
    if (auto* reward = As<RewardMenu>(rewardMenu)) reward->rewardData = rewardData;
    rewardMenu->Show();
}

void UIManager::ShowItemUsingMenu(eBooster booster) {
    // Parameters travel as JSON, so the enum is sent as its integer value. The key has to match
    // the name of the screen's reflected field.
    ShowCreated(itemUsingMenu, "UI/ItemUsingMenu", parentUI1, {{"eBooster", static_cast<int>(booster)}});
}

void UIManager::ShowBuyItemMenu(eBooster booster) {
    ShowCreated(buyItemMenu, "UI/BuyItemMenu", parentUI1, {{"eBooster", static_cast<int>(booster)}});
}

void UIManager::ShowSettingMenu() { ShowCreated(settingMenu, "UI/SettingMenu", parentUI1); }

bool UIManager::ShowNewBoosterMenu(eBooster eTypeBooster) {
    // False tells the caller that no introduction came up, so it must not wait for one to close.
    return ShowCreated(newBoosterMenu, "UI/NewBoosterMenu", parentUI2,
                       {{"eTypeBooster", static_cast<int>(eTypeBooster)}}) != nullptr;
}

bool UIManager::ShowNewElementMenu(eTypeElement element) {
    return ShowCreated(newElementMenu, "UI/NewElementMenu", parentUI2, {{"eTypeElement", static_cast<int>(element)}}) !=
           nullptr;
}

void UIManager::ShowNoticeMenu(const std::string& notice, bool checkInternet) {
    // Both values are sent every time because the screen is reused: leaving checkInternet out
    // would let a plain notice inherit true from an earlier blocker.
    ShowCreated(noticeMenu, "UI/NoticeMenu", parentUI2, {{"content", notice}, {"checkInternet", checkInternet}});
}

void UIManager::ShowAdsLoadingMenu(const std::string& content) {
    ShowCreated(adsLoadingMenu, "UI/AdsLoadingMenu", parentUI2, {{"content", content}});
}

void UIManager::ShowRateMenu() { ShowCreated(rateMenu, "UI/RateMenu", parentUI2); }

void UIManager::ShowCheatMenu() { ShowCreated(cheatMenu, "UI/CheatMenu", parentUI2); }

void UIManager::ShowBGItem(std::function<void()> evt) {
    if (!bgItem) return;
    bgItem->gameObject().SetActive(true);
    // A fade still running would keep writing the colour, so it is killed before the backdrop is
    // reset to transparent. The new fade reaches 0.85 opacity in 0.25 s, and evt runs when it
    // completes.
    Tweens().Kill(bgItem);
    bgItem->color = {0, 0, 0, 0};
    DOFade(*bgItem, 0.85f, 0.25f).SetEase(Ease::Linear).OnComplete([evt = std::move(evt)] {
        if (evt) evt();
    });
}

void UIManager::Purchased() {
    // A notice already on screen keeps its text; the purchase message is then dropped, not queued.
    if (noticeMenu && noticeMenu->gameObject().activeInHierarchy()) return;
    ShowNoticeMenu("Successfully Purchase", false);
}

void UIManager::HideItemUsingMenu() {
    if (UIMenu* menu = itemUsingMenu.get()) menu->Hide();
}

void UIManager::CloseScreensOverBoard() {
    if (Shown(settingMenu)) settingMenu->Hide();
    if (Shown(buyItemMenu)) buyItemMenu->Hide();
    if (Shown(itemUsingMenu)) {
        itemUsingMenu->Hide();
        if (IngameMenu* hud = ingameMenu.get()) hud->ActiveUI(true);
    }
    // A message about the attempt means nothing once it has ended; the no-connection blocker
    // waits for the network whatever happens on the board.
    if (Shown(noticeMenu)) {
        const NoticePanel* notice = As<NoticePanel>(noticeMenu);
        // A screen that is no NoticePanel has no checkInternet to ask about and is closed like a
        // plain notice.
        if (!notice || !notice->checkInternet) noticeMenu->Hide();
    }
}

// An empty handle counts as not shown, and so does a screen whose parent is switched off.
bool UIManager::Shown(const Handle<UIMenu>& screen) { return screen && screen->gameObject().activeInHierarchy(); }

bool UIManager::IsIntroductionShown() const { return Shown(newBoosterMenu) || Shown(newElementMenu); }

// The HUD itself does not count as cover, only its tutorial overlay does. A popup that is still
// shrinking does count until it is switched off. A screen added to the manager has to be added
// here too, or the board will be reported as free beneath it.
bool UIManager::IsBoardCovered() {
    for (const Handle<UIMenu>* screen :
         {&mainMenu, &winMenu, &noticeMenu, &adsLoadingMenu, &settingMenu, &buyItemMenu, &itemUsingMenu, &loseMenu,
          &rewardMenu, &cheatMenu, &noticeHardMenu, &newBoosterMenu, &newElementMenu, &outOfSpaceMenu})
        if (Shown(*screen)) return true;
    if (rateMenu && rateMenu->gameObject().activeInHierarchy()) return true;
    if (const IngameMenu* hud = ingameMenu.get(); hud && hud->tutorialUI && hud->tutorialUI->gameObject().activeInHierarchy())
        return true;
    const FadeMenu* fade = FadeMenu::InstanceIfAlive();
    return fade && fade->fadeMenu && fade->fadeMenu->activeInHierarchy();
}

// Like the two methods below, passes the call on to the HUD and does nothing without one.
void UIManager::ShowHandTutorial(const HandTutorialRequest& request) {
    if (IngameMenu* hud = ingameMenu.get()) hud->ShowHandTutorial(request);
}

void UIManager::HideTutorial() {
    if (IngameMenu* hud = ingameMenu.get()) hud->HideTutorial();
}

void UIManager::SetBlockUI(bool shown) {
    if (IngameMenu* hud = ingameMenu.get()) hud->SetBlockUI(shown);
}

void UIManager::Fade(std::function<void()> evt) { FadeMenu::Instance()->Fade(std::move(evt)); }

bool UIManager::IsPoiterUI() {
    Engine& engine = Engine::Current();
    // Without a touch there is no pointer to test, so the event system is not asked.
    if (engine.input().touchCount() == 0) return false;
    return engine.Service<EventSystem>().IsPointerOverGameObject();
}

bool UIManager::OnPointerDown() {
    const Input& input = Engine::Current().input();
    // Only the first touch is looked at: a second finger put down while the first is held does not
    // count as a press.
    return input.touchCount() > 0 && input.GetTouch(0).phase == TouchPhase::Began;
}

bool UIManager::OnPointerUp() {
    const Input& input = Engine::Current().input();
    return input.touchCount() > 0 && input.GetTouch(0).phase == TouchPhase::Ended;
}

Vec3 UIManager::PositionTouch() {
    const Input& input = Engine::Current().input();
    // No touch gives the origin, which a real touch could also give, so callers need to check for
    // a touch first.
    if (input.touchCount() == 0) return {0, 0, 0};
    const Vec2 p = input.GetTouch(0).position;
    return {p.x, p.y, 0};
}

} // namespace capy
