#pragma once
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Math.h"
#include "engine/Object.h"
#include "flow/LevelScreens.h"
#include "ui/UIMenu.h"
#include "util/GameConfig.h"
#include "util/Singleton.h"

namespace capy {

class IngameMenu;
class RatePanel;
class SpriteRenderer;
class Transform;
struct RewardData;

/// The registry of screens. The HUD and the home screen live in the game scene; every other
/// screen is made from its template ("UI/" + name) on first use, placed under `parentUI1` or
/// `parentUI2`, kept in its field and shown again from there. A field whose screen was destroyed
/// reads empty, so the next show makes a fresh one. A missing template shows nothing.
///
/// Screens the manager only shows are kept as their screen base; their show parameters
/// (`eBooster`, `content`...) are written by field name through the screen's Reflect, so a
/// screen class lists those fields there. Reach a typed screen with `As<WinMenu>(winMenu)`.
///
/// It is also the level flow's way to the screens (LevelScreens), installed while it lives.
class UIManager : public Singleton<UIManager>, public LevelScreens {
public:
    /// The notice shown once when the profile store stops saving.
    static constexpr const char* NOT_SAVING_NOTICE = "Progress can't be saved on this device right now";

    Handle<IngameMenu> ingameMenu;
    Handle<UIMenu> mainMenu;
    Handle<UIMenu> winMenu;
    Handle<RatePanel> rateMenu;
    Handle<UIMenu> noticeMenu;
    Handle<UIMenu> adsLoadingMenu;
    Handle<UIMenu> settingMenu;
    Handle<UIMenu> buyItemMenu;
    Handle<UIMenu> itemUsingMenu;
    Handle<UIMenu> loseMenu;
    Handle<UIMenu> rewardMenu;
    Handle<UIMenu> cheatMenu;
    Handle<UIMenu> noticeHardMenu;
    Handle<UIMenu> newBoosterMenu;
    Handle<UIMenu> newElementMenu;
    Handle<UIMenu> outOfSpaceMenu;

    /// Containers of created screens: popups under the first, notices and introductions under
    /// the second.
    Transform* parentUI1 = nullptr;
    Transform* parentUI2 = nullptr;
    /// World-space dark backdrop over the board while a booster is aimed; inactive until ShowBGItem.
    SpriteRenderer* bgItem = nullptr;

    std::string TypeName() const override { return "UIManager"; }
    void Reflect(Reflector& r) override;

    /// Registers the singleton and, for the live one, installs it as the flow's screens.
    void Awake() override;
    /// Listens to "Purchased", clears the profile's loading flag, then shows the home screen when
    /// the current level is above 1, or loads level 1 and shows the HUD.
    void Start() override;
    void OnDestroy() override;
    /// Tells the player once when the store stops saving (again after it has saved since): the
    /// notice waits until no board is in play and no other notice is up.
    void Update() override;

    /// The screen in `field` as its own class, or nullptr (empty, destroyed or another class).
    template <class T>
    static T* As(const Handle<UIMenu>& field) {
        return dynamic_cast<T*>(field.get());
    }

    /// Shows the HUD (a scene screen).
    void ShowIngameMenu();
    /// Shows the home screen (a scene screen).
    void ShowMainMenu() override;
    /// Hides the HUD when it is switched on.
    void HideIngameMenu() override;
    /// Hides the HUD, shows the coin wallet, then the win screen ("UI/WinMenu", parentUI1).
    /// Without its template the win is still recorded and the game goes on at once (GoOnWithoutScreen).
    void ShowWinMenu() override;
    /// "UI/LoseMenu" under parentUI1; without it the game goes on at once.
    void ShowLoseMenu() override;
    /// "UI/OutOfSpaceMenu" under parentUI1.
    void ShowOutOfSpaceMenu() override;
    /// "UI/NoticeHardMenu" under parentUI1.
    void ShowNoticeHardMenu();
    /// "UI/RewardMenu" under parentUI1, `rewardData` set.
    void ShowRewardMenu(const RewardData& rewardData);
    /// "UI/ItemUsingMenu" under parentUI1, `eBooster` set.
    void ShowItemUsingMenu(eBooster booster);
    /// "UI/BuyItemMenu" under parentUI1, `eBooster` set.
    void ShowBuyItemMenu(eBooster booster);
    /// "UI/SettingMenu" under parentUI1.
    void ShowSettingMenu();
    /// "UI/NewBoosterMenu" under parentUI2, `eTypeBooster` set. True when the screen opened.
    bool ShowNewBoosterMenu(eBooster eTypeBooster) override;
    /// "UI/NewElementMenu" under parentUI2, `eTypeElement` set. True when the screen opened.
    bool ShowNewElementMenu(eTypeElement element) override;
    /// "UI/NoticeMenu" under parentUI2, `content` then `checkInternet` set.
    void ShowNoticeMenu(const std::string& notice, bool checkInternet) override;
    /// "UI/AdsLoadingMenu" under parentUI2, `content` set.
    void ShowAdsLoadingMenu(const std::string& content);
    /// "UI/RateMenu" under parentUI2.
    void ShowRateMenu();
    /// "UI/CheatMenu" under parentUI2.
    void ShowCheatMenu();

    /// Activates `bgItem` as clear black, fades it to 0.85 alpha over 0.25 s (Linear) and then
    /// calls `evt` when given.
    void ShowBGItem(std::function<void()> evt = {});
    /// Handler of "Purchased": the notice "Successfully Purchase" unless a notice is on screen.
    void Purchased();

    /// Hides the booster-in-use screen when it exists.
    void HideItemUsingMenu() override;
    /// Hides the settings, booster purchase and booster-in-use screens and a plain notice that
    /// are shown; the booster-in-use screen gives the HUD its content back.
    void CloseScreensOverBoard() override;
    /// A booster or element introduction is on screen.
    bool IsIntroductionShown() const;
    /// A screen other than the HUD, the HUD's tutorial or the fade is on screen.
    bool IsBoardCovered() override;
    /// The HUD's tutorial overlay and touch blocker.
    void ShowHandTutorial(const HandTutorialRequest& request) override;
    void HideTutorial() override;
    void SetBlockUI(bool shown) override;
    /// FadeMenu.Fade.
    void Fade(std::function<void()> evt) override;

    /// Whether the first touch is over an interface element; false with no touch (the mouse
    /// alone never counts).
    bool IsPoiterUI() override;
    /// A touch exists and the first one began this frame.
    bool OnPointerDown();
    /// A touch exists and the first one ended this frame.
    bool OnPointerUp();
    /// The first touch's screen position as (x, y, 0); zero with no touch.
    Vec3 PositionTouch();

    /// Show parameters: field names of the screen class and their values, set in this order.
    using Parameters = std::vector<std::pair<std::string, nlohmann::json>>;

    /// Show step of a created screen: makes it from `path` under `parent` when `field` is empty
    /// (local position 0, scale 1), writes `params` into its screen component and calls Show.
    /// Returns the screen, or nullptr when the template cannot be loaded: then the player is
    /// shown which file and why, with a retry of this show and a way on that calls `goOn`.
    template <class T>
    T* ShowCreated(Handle<T>& field, const std::string& path, Transform* parent, const Parameters& params = {},
                   std::function<void()> goOn = {}) {
        // A screen destroyed on hide lingers until the end of the frame; showing it again would
        // show something about to vanish.
        if (field && IsDoomed(*field)) field.reset();
        if (!field) field = dynamic_cast<T*>(CreateScreen(path, parent));
        T* screen = field.get();
        if (!screen) {
            Handle<UIManager> self(this);
            auto retry = [self, &field, path, parent, params, goOn] {
                if (UIManager* manager = self.get()) manager->ShowCreated(field, path, parent, params, goOn);
            };
            TellScreenFault(std::move(retry), std::move(goOn));
            return nullptr;
        }
        SetParameters(*screen, params);
        screen->Show();
        return screen;
    }

private:
    /// Makes the screen at `path` under `parent`; nullptr when the template or its screen is
    /// missing. A missing template is reported on stderr, once a path.
    UIMenu* CreateScreen(const std::string& path, Transform* parent);
    /// An ending whose screen is missing: loads the profile's current level and shows the HUD.
    void GoOnWithoutScreen();
    /// The fault of the last CreateScreen on screen, with `retry` after the cache is cleared and
    /// `goOn` (or just closing); with a fault already on screen, `goOn` at once.
    void TellScreenFault(std::function<void()> retry, std::function<void()> goOn);
    /// Why the last CreateScreen made nothing.
    std::string screenFault_;

    std::set<std::string> missingReported;
    /// Exists and is switched on.
    static bool Shown(const Handle<UIMenu>& screen);
    /// The player has been told the store is not saving, and it has not saved since.
    bool toldNotSaving_ = false;
    /// Destroyed at the end of this frame.
    static bool IsDoomed(const UIMenu& screen);
    /// Writes {field name: value} into the screen's reflected fields.
    static void SetParameters(UIMenu& screen, const Parameters& params);
};

} // namespace capy
