/*
 * Fills and animates the screen after a won level. Show has GameManager book the win, writes the
 * labels from the returned record, then lets the backdrop, the progress bar and the entrance
 * motion run side by side; the wallet's coins wait for the backdrop. The next button leaves
 * through the screen fade.
 */
#include "menus/WinMenu.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/ObjectPool.h"
#include "engine/RectTransform.h"
#include "engine/Reflect.h"
#include "engine/Text.h"
#include "engine/TweenGraphic.h"
#include "engine/TweenTransform.h"
#include "flow/GameManager.h"
#include "menus/EconomyMenu.h"
#include "menus/MenuButtons.h"
#include "menus/UIManager.h"
#include "ui/FadeMenu.h"
#include "ui/PopupMotion.h"

namespace capy {

namespace {

constexpr float ENTRANCE_TIME = 0.25f;
constexpr float PANEL_START_Y = 1150;
constexpr float BAR_TIME = 0.5f;

std::string ProgressText(int done, int total) { return std::to_string(done) + "/" + std::to_string(total); }

} // namespace

// Start and Show use these pointers without a null test, so they must be set before either runs.
void WinMenu::Reflect(Reflector& r) {
    UIMenu::Reflect(r);
    r.Field("bg", bg);
    r.Field("levelTxt", levelTxt);
    r.Field("descriptionTxt", descriptionTxt);
    r.Field("coinTxt", coinTxt);
    r.Field("elementParent", elementParent);
    r.Field("elementObj", elementObj);
    r.Field("progressElementTxt", progressElementTxt);
    r.Field("progressElementImg", progressElementImg);
    r.Field("nextBtn", nextBtn);
    r.Field("contentRect", contentRect);
}

void WinMenu::Start() {
    UIMenu::Start();
    BindButton(&nextBtn->gameObject(), "WinMenu.PressedNextBtn", [this] { PressedNextBtn(); });
}

// The plural starts at 120 because that is where the whole minutes reach 2; zero takes the
// singular. 125 gives "It took 2 minutes and 5 seconds", 60 gives "It took 1 minute and 0 second".
std::string WinMenu::DescriptionText(int elapsed) {
    const int minutes = elapsed / 60;
    const int seconds = elapsed % 60;
    return "It took " + std::to_string(minutes) + (elapsed < 120 ? " minute" : " minutes") + " and " +
           std::to_string(seconds) + (seconds < 2 ? " second" : " seconds");
}

void WinMenu::Show() {
    UIMenu::Show();
    canContinue = true;
    if (EconomyMenu* wallet = EconomyMenu::Instance()) wallet->Show();

    // The bookkeeping is the game manager's; the screen shows what it comes to.
    const WinRecord win = GameManager::Instance()->RecordWin();
    descriptionTxt->text = DescriptionText(win.elapsed);
    ShowProgress(win.level, win.progress);
    coinBonus = win.coinReward;
    levelTxt->text = "Level " + std::to_string(win.level);
    coinTxt->text = "+" + std::to_string(coinBonus);

    // The coins are in the profile already; the wallet shows them arriving.
    const int added = win.coinsAdded;
    // The label may be gone when the fade completes; the handle then reads empty and the wallet
    // gets no starting place.
    Handle<Text> rewardLabel(coinTxt);
    PopupMotion::FadeInBackdrop(*bg).OnComplete([added, rewardLabel] {
        EconomyMenu* wallet = EconomyMenu::Instance();
        if (!wallet) return;
        Text* label = rewardLabel.get();
        wallet->ShowGoldAdded(added, label ? &label->transform() : nullptr);
    });
    ShowAnimWinGame();
}

// Counts levels within the stretch from prevLevel to nextLevel. With 10 and 15 and level 12 won,
// the text starts at "2/5" and the bar at 0.4; the bar then fills to 0.6 and the text turns to
// "3/5".
void WinMenu::ShowProgress(int level, const std::optional<ProgressElement>& progress) {
    const int prev = progress ? progress->prevLevel : 0;
    const int total = progress ? progress->nextLevel - prev : 0;
    // An empty or reversed stretch hides the group too, which keeps the divisions below from
    // meeting a zero total.
    if (!progress || total <= 0) {
        elementObj->SetActive(false);
        return;
    }
    elementObj->SetActive(true);
    progressElementTxt->text = ProgressText(level - prev, total);
    const float ratio = static_cast<float>(level - prev) / static_cast<float>(total);

    // The icon is rebuilt only when a new stretch starts (or there is none yet).
    if (ratio == 0 || elementParent->childCount() == 0) {
        if (elementParent->childCount() > 0)
            Engine::Current().Service<ObjectPool>().Recycle(&elementParent->GetChild(0)->gameObject());
        if (GameObject* icon =
                GameManager::Instance()->InstantiateTemplate("Icons/Elements/" + EnumName(progress->eTypeElement))) {
            icon->transform().SetParent(elementParent, false);
            icon->transform().SetLocalPosition({0, 0, 0});
            icon->transform().SetLocalScale({1, 1, 1});
        }
    }

    progress_ = *progress;
    newProgress_ = level - prev + 1;
    progressElementImg->SetFillAmount(ratio);
    // Stops a fill left from an earlier show, so two tweens never drive the same bar.
    Tweens().Kill(progressElementImg);
    DOFillAmount(*progressElementImg, static_cast<float>(newProgress_) / static_cast<float>(total), BAR_TIME)
        .SetEase(Ease::Linear)
        .OnComplete([this, total] {
            if (progressElementTxt) progressElementTxt->text = ProgressText(newProgress_, total);
        });
}

// Old tweens are killed before each start pose is set, so a repeated show begins cleanly from zero
// scale and from 1150 units up. OutBack overshoots a little before settling.
void WinMenu::ShowAnimWinGame() {
    Tweens().Kill(nextBtn);
    nextBtn->SetLocalScale({0, 0, 0});
    DOScale(*nextBtn, 1.0f, ENTRANCE_TIME).SetEase(Ease::OutBack);
    Tweens().Kill(contentRect);
    contentRect->anchoredPosition = {0, PANEL_START_Y};
    DOAnchorPos(*contentRect, {0, 0}, ENTRANCE_TIME).SetEase(Ease::OutBack);
}

void WinMenu::Hide() {
    UIMenu::Hide();
    gameObject().SetActive(false);
}

void WinMenu::PressedNextBtn() {
    if (!canContinue) return;
    // The handle guards only the hide: if this screen is gone when the fade calls back, the level
    // still loads. The HUD appears only when LoadLevel returns true.
    Handle<WinMenu> self(this);
    FadeMenu::Instance()->Fade([self] {
        if (WinMenu* menu = self.get()) menu->Hide();
        if (GameManager::Instance()->LoadLevel()) UIManager::Instance()->ShowIngameMenu();
    });
}

} // namespace capy
