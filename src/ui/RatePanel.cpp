/*
 * Runs the rating popup from Show through the star choice to Hide. Start wires the buttons to the
 * handlers; Show clears the previous choice, so isFirst and scoreRate describe one showing only.
 * Both the rate and close buttons end in Hide, which shrinks the panel and then deactivates the
 * object.
 */
#include "ui/RatePanel.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Reflect.h"
#include "engine/TweenGraphic.h"
#include "engine/TweenTransform.h"
#include "profile/UserConfig.h"
#include "util/SoundHook.h"

namespace capy {

void RatePanel::Reflect(Reflector& r) {
    UIMenu::Reflect(r);
    r.Field("popup", popup);
    r.Field("stars", stars);
    r.Field("bg", bg);
    r.Field("rateRect", rateRect);
    r.Field("starBtns", starBtns);
    r.Field("rateBtn", rateBtn);
    r.Field("closeBtn", closeBtn, Reflector::eOptional);
    r.Field("scoreRate", scoreRate);
}

void RatePanel::Start() {
    UIMenu::Start();
    for (std::size_t i = 0; i < starBtns.size(); ++i) {
        if (!starBtns[i]) continue;
        // Counts from the slot, not from the buttons present: with starBtns[1] missing,
        // starBtns[2] still chooses 3 stars. Each listener keeps its own copy.
        const int index = static_cast<int>(i) + 1;
        starBtns[i]->onClick.AddListener("RatePanel.PressedStarBtn" + std::to_string(index),
                                         [this, index] { PressedStarBtn(index); });
    }
    if (rateBtn) rateBtn->onClick.AddListener("RatePanel.PressedRateBtn", [this] { PressedRateBtn(); });
    if (closeBtn) closeBtn->onClick.AddListener("RatePanel.Hide", [this] { Hide(); });
}

void RatePanel::Show() {
    UIMenu::Show();
    isFirst = false;
    if (rateRect) rateRect->SetActive(false);
    UserConfig& profile = UserConfig::Instance();
    // Stored on every showing, whether or not the player goes on to rate.
    profile.SetLastTimeShowRate(profile.CurLevel());
    scoreRate = 0;
    for (GameObject* star : stars)
        if (star) star->SetActive(false);
    if (bg) {
        Tweens().Kill(bg);
        bg->color = {0, 0, 0, 0};
        DOFade(*bg, 0.85f, 0.25f).SetEase(Ease::Linear);
    }
    if (popup) {
        // Also stops a Hide still shrinking the panel, whose completion would switch this object
        // off under the new show.
        Tweens().Kill(popup);
        popup->SetLocalScale({0, 0, 0});
        DOScale(*popup, Vec3{1, 1, 1}, 0.5f).SetEase(Ease::OutBack);
    }
}

void RatePanel::PressedStarBtn(int index) {
    // Later choices in the same showing change the stars but leave the rate button as it is, so it
    // does not pop up again.
    if (!isFirst) {
        isFirst = true;
        if (rateRect) {
            rateRect->SetActive(true);
            rateRect->transform().SetLocalScale({0, 0, 0});
            DOScale(rateRect->transform(), Vec3{1, 1, 1}, 0.5f).SetEase(Ease::OutBack);
        }
    }
    PlaySound("RateStar");
    scoreRate = index;
    // With index 3, positions 0 to 2 are lit and 3 and up are dark, so choosing fewer stars also
    // turns the extra ones off.
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->SetActive(static_cast<int>(i) < index);
}

void RatePanel::PressedRateBtn() {
    UserConfig::Instance().SetRate(true);
    Hide();
}

void RatePanel::Hide() {
    if (bg) DOFade(*bg, 0, 0.1f).SetEase(Ease::Linear);
    if (popup) {
        Tweens().Kill(popup);
        DOScale(*popup, Vec3{0, 0, 0}, 0.25f).SetEase(Ease::InBack).OnComplete([this] {
            gameObject().SetActive(false);
        });
    } else {
        // With no panel there is no tween to wait for.
        gameObject().SetActive(false);
    }
    UIMenu::Hide();
}

} // namespace capy
