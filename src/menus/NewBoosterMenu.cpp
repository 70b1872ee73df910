/*
 * Introduces a booster in a popup, then hands over to the tutorial hand at that booster's HUD
 * button. Show fills the popup from eTypeBooster, so the type must be set first. Hide plays the
 * closing motion, whose callback runs ShowHand and only then deactivates the screen.
 */
#include "menus/NewBoosterMenu.h"

#include "engine/Image.h"
#include "engine/Reflect.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/TweenGraphic.h"
#include "engine/TweenTransform.h"
#include "flow/GameManager.h"
#include "flow/LevelTimer.h"
#include "menus/BoosterTexts.h"
#include "menus/IngameMenu.h"
#include "menus/MenuButtons.h"
#include "menus/UIManager.h"
#include "ui/PopupMotion.h"
#include "ui/TutorialUI.h"

namespace capy {

namespace {

// The hand alone: no cut-out, so nothing is darkened or blocked.
constexpr Vec2 HAND_UNMASK_SIZE{0, 0};
constexpr Vec2 HAND_UNMASK_POINT{94.2f, -135.2f};
constexpr Vec2 HAND_TEXT_POS{0, 105};

} // namespace

void NewBoosterMenu::Reflect(Reflector& r) {
    UIMenu::Reflect(r);
    r.Field("popup", popup);
    r.Field("bg", bg);
    r.Field("nameTxt", nameTxt);
    r.Field("contentTxt", contentTxt);
    r.Field("iconImg", iconImg);
    r.Field("closeBtn", closeBtn, Reflector::eOptional);
    r.Field("eTypeBooster", eTypeBooster);
}

void NewBoosterMenu::Start() {
    UIMenu::Start();
    BindButton(closeBtn, "NewBoosterMenu.Hide", [this] { Hide(); });
}

void NewBoosterMenu::Show() {
    UIMenu::Show();
    // Re-arms Hide, which ignores calls once a close has begun.
    isClosing_ = false;
    const BoosterTexts texts = BoosterTexts::Of(eTypeBooster);
    if (texts.known) {
        if (nameTxt) nameTxt->text = texts.introName;
        if (contentTxt) contentTxt->text = texts.introContent;
    }
    if (iconImg) {
        GameManager* game = GameManager::InstanceIfAlive();
        // Without a game manager or a loadable picture the sprite path is empty.
        iconImg->sprite = game ? game->LoadSprite(BoosterTexts::IconPath(eTypeBooster)).value_or("") : "";
        iconImg->SetNativeSize();
    }
    PopupMotion::Open(bg, popup, PopupMotion::NOTICE_BACKDROP_ALPHA);
}

void NewBoosterMenu::Hide() {
    // A second press during the closing motion would otherwise start another close and run the
    // callback twice.
    if (isClosing_) return;
    UIMenu::Hide();
    isClosing_ = true;
    // The menu may be destroyed before the motion ends, so the callback holds a handle and its own
    // copy of the booster; the hand is shown even if the menu is gone.
    Handle<NewBoosterMenu> self(this);
    const eBooster booster = eTypeBooster;
    auto finish = [self, booster] {
        ShowHand(booster);
        if (NewBoosterMenu* menu = self.get()) menu->gameObject().SetActive(false);
    };
    PopupMotion::Close(bg, popup, std::move(finish));
}

void NewBoosterMenu::ShowHand(eBooster booster) {
    const BoosterTexts texts = BoosterTexts::Of(booster);
    if (!texts.known) return;
    UIManager* ui = UIManager::InstanceIfAlive();
    IngameMenu* hud = ui ? ui->ingameMenu.get() : nullptr;
    GameManager* game = GameManager::InstanceIfAlive();
    if (!hud || !hud->tutorialUI || !game) return;
    // A hand at Freeze before the clock runs would have the player spend one on nothing.
    if (booster == eBooster::Freeze) {
        const LevelTimer* timer = LevelTimer::InstanceIfAlive();
        if (!timer || !timer->isCountDown) {
            hud->pendingHand = booster;
            return;
        }
    }
    // Y is measured from the screen centre, so minus half the height is the bottom edge: a height
    // of 1920 with a safe area of 40 gives -920 plus HAND_Y_ABOVE_BOTTOM.
    const Vec2 hand{texts.handX, -0.5f * game->screenHeight + HAND_Y_ABOVE_BOTTOM + game->safeAreaYBottom};
    hud->tutorialUI->ShowHandTutorial(HAND_ANIM, "", HAND_UNMASK_SIZE, HAND_UNMASK_POINT, HAND_TEXT_POS, hand);
    // Tells the HUD which button the hand is on, so HideBoosterHand can match it later.
    hud->ShowBoosterHand(booster);
}

} // namespace capy
