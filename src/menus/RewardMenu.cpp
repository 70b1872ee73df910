/*
 * Fills a popup with pooled rows built from `rewardData` and gives them back once it has closed.
 * Show reads the data, so it must be set beforehand; Show also notes whether coins or tickets are
 * among the rows. Hide uses the coin flag to refresh the wallet, then starts the closing
 * animation, whose end callback recycles the rows and switches the object off.
 */
#include "menus/RewardMenu.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ObjectPool.h"
#include "engine/RectTransform.h"
#include "engine/Reflect.h"
#include "engine/Text.h"
#include "menus/AwardItemUi.h"
#include "menus/EconomyMenu.h"
#include "menus/MenuButtons.h"
#include "profile/UserConfig.h"
#include "ui/PopupMotion.h"
#include "util/SoundHook.h"

namespace capy {

void RewardMenu::Reflect(Reflector& r) {
    UIMenu::Reflect(r);
    r.Field("popup", popup);
    r.Field("bg", bg);
    r.Field("rewardUITemplate", rewardUITemplate);
    r.Field("rewardParent", rewardParent);
    r.Field("titleTxt", titleTxt);
    r.Field("claimBtn", claimBtn, Reflector::eOptional);
}

void RewardMenu::Start() {
    UIMenu::Start();
    BindButton(claimBtn, "RewardMenu.Hide", [this] { Hide(); });
}

void RewardMenu::Show() {
    UIMenu::Show();
    // Shown again before the last closing ended: its rows never went back to the pool.
    RecycleRows();
    // The flags belong to one reward only: a leftover hasCoin would play the coin burst when a
    // reward of tickets alone closes.
    hasCoin = hasTicket = false;
    PopupMotion::Open(bg, popup);
    if (titleTxt) titleTxt->text = rewardData.title;
    ObjectPool& pool = Engine::Current().Service<ObjectPool>();
    for (const SystemAwardItem& item : rewardData.systemAwardItems) {
        GameObject* row = pool.Spawn(rewardUITemplate, rewardParent ? &rewardParent->transform() : nullptr);
        AwardItemUi* ui = row ? row->GetComponent<AwardItemUi>() : nullptr;
        if (!ui) {
            // An object without an AwardItemUi cannot be tracked in awardItemUis, so it goes back
            // to the pool at once and its item sets no flag.
            if (row) pool.Recycle(row);
            continue;
        }
        row->transform().SetLocalScale({1, 1, 1});
        ui->Init(item.type, item.num);
        if (item.type == eSystemItemType::Ticket) hasTicket = true;
        if (item.type == eSystemItemType::Coin) hasCoin = true;
        awardItemUis.emplace_back(ui);
    }
}

void RewardMenu::Hide() {
    UIMenu::Hide();
    if (hasCoin) {
        if (EconomyMenu* wallet = EconomyMenu::Instance()) {
            wallet->SetCoinTxt(UserConfig::Instance().Coin());
            wallet->PlayVFXCoin();
        }
        PlaySound("Coin");
        // One closing pays out once, however often the button is pressed while it shrinks.
        hasCoin = false;
    }
    // The callback runs after the shrink, when the menu may already be destroyed; the handle then
    // reads empty and nothing is touched.
    Handle<RewardMenu> self(this);
    PopupMotion::Close(bg, popup, [self] {
        if (RewardMenu* menu = self.get()) {
            menu->RecycleRows();
            menu->gameObject().SetActive(false);
        }
    });
}

void RewardMenu::RecycleRows() {
    ObjectPool& pool = Engine::Current().Service<ObjectPool>();
    // A row destroyed in the meantime reads null and is skipped. Clearing the list afterwards
    // makes a repeated call harmless, such as Show after a finished close.
    for (const Handle<AwardItemUi>& row : awardItemUis)
        if (AwardItemUi* ui = row.get()) pool.Recycle(&ui->gameObject());
    awardItemUis.clear();
}

} // namespace capy
