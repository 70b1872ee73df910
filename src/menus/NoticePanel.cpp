#include "menus/NoticePanel.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Reflect.h"
#include "engine/Text.h"
#include "engine/TweenGraphic.h"
#include "engine/TweenTransform.h"
#include "menus/MenuButtons.h"
#include "profile/UserConfig.h"
#include "ui/PopupMotion.h"

namespace capy {

void NoticePanel::Reflect(Reflector& r) {
    UIMenu::Reflect(r);
    r.Field("popup", popup);
    r.Field("bg", bg);
    r.Field("contentTxt", contentTxt);
    r.Field("noInternetObj", noInternetObj, Reflector::eOptional);
    r.Field("vfxNoInternet", vfxNoInternet, Reflector::eOptional);
    r.Field("closeBtn", closeBtn, Reflector::eOptional);
    r.Field("content", content);
    r.Field("checkInternet", checkInternet);
}

void NoticePanel::Start() {
    UIMenu::Start();
    BindButton(closeBtn, "NoticePanel.Hide", [this] { Hide(); });
}

void NoticePanel::Show() {
    UIMenu::Show();
    // A blocker still waiting would switch this new notice off once the device is online.
    StopChecking();
    if (noInternetObj) noInternetObj->SetActive(checkInternet);
    // Also for a plain notice: an effect left on by an earlier blocker has nothing to wait for.
    if (vfxNoInternet) vfxNoInternet->SetActive(false);
    if (contentTxt) contentTxt->text = content;
    PopupMotion::Open(bg, popup);
}

void NoticePanel::Hide() {
    UIMenu::Hide();
    Handle<NoticePanel> self(this);
    if (!checkInternet) {
        PopupMotion::Close(bg, popup, [self] {
            if (NoticePanel* notice = self.get()) notice->gameObject().SetActive(false);
        });
        return;
    }
    // The backdrop stays while the check waits for the network.
    if (popup) {
        Tweens().Kill(popup);
        DOScale(*popup, 0.0f, PopupMotion::POPUP_OUT_TIME).SetEase(Ease::InBack).OnComplete([self] {
            // Online at the first check, the screen is already off: nothing to wait for.
            NoticePanel* notice = self.get();
            if (notice && notice->checking_ && notice->vfxNoInternet) notice->vfxNoInternet->SetActive(true);
        });
    }
    StopChecking();
    const RoutineHandle started = StartRoutine(CheckInternet());
    // Online at once, the routine has already ended and switched the screen off.
    if (gameObject().activeSelf()) checking_ = started;
}

Routine NoticePanel::CheckInternet() {
    const WaitForSeconds wait{CHECK_INTERVAL};
    while (UserConfig::Instance().HasTurnOffInternet()) co_await wait;
    checking_ = {};
    gameObject().SetActive(false);
}

void NoticePanel::StopChecking() {
    StopRoutine(checking_);
    checking_ = {};
}

} // namespace capy
