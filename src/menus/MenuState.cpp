/*
 * Reads the live menus into JSON without changing them. The wallet is found through its singleton,
 * while a screen comes in as a UIMenu and is told apart by its real type. Texts that cannot be
 * read become empty strings in indexed lists, so list positions stay stable.
 */
#include "menus/MenuState.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "menus/AwardItemUi.h"
#include "menus/CheatMenu.h"
#include "menus/EconomyMenu.h"
#include "menus/LevelInfoUI.h"
#include "menus/MainMenu.h"
#include "menus/RewardMenu.h"

namespace capy {

nlohmann::json WalletState() {
    const EconomyMenu* wallet = EconomyMenu::Instance();
    // A null pointer converts to JSON null, which a reader can tell from a wallet that exists but
    // is not shown.
    if (!wallet) return nullptr;
    return {{"shown", wallet->isShowing}, {"coinText", wallet->coinText ? wallet->coinText->text : std::string()}};
}

nlohmann::json MenuScreenTexts(const UIMenu& screen) {
    nlohmann::json texts = nlohmann::json::object();
    // Each known type returns from its own branch; a screen that matches none falls through to the
    // empty object made above.
    if (const auto* reward = dynamic_cast<const RewardMenu*>(&screen)) {
        for (std::size_t i = 0; i < reward->awardItemUis.size(); ++i) {
            const AwardItemUi* row = reward->awardItemUis[i].get();
            texts["awardItemUis[" + std::to_string(i) + "]"] =
                row && row->amountTxt ? row->amountTxt->text : std::string();
        }
        return texts;
    }
    if (const auto* cheat = dynamic_cast<const CheatMenu*>(&screen)) {
        // The password as the field shows it: masked.
        if (cheat->inputLevel) texts["inputLevel"] = cheat->inputLevel->DisplayText();
        if (cheat->inputPassword) texts["inputPassword"] = cheat->inputPassword->DisplayText();
        return texts;
    }
    const auto* home = dynamic_cast<const MainMenu*>(&screen);
    if (!home) return texts;
    for (std::size_t i = 0; i < home->levelInfoUIs.size(); ++i) {
        const LevelInfoUI* badge = home->levelInfoUIs[i];
        // A badge that is missing, switched off or without a text still gets its key, so
        // "levelInfoUIs[4]" is the same badge whatever the others show.
        const bool shown = badge && badge->gameObject().activeSelf() && badge->levelTxt;
        texts["levelInfoUIs[" + std::to_string(i) + "]"] = shown ? badge->levelTxt->text : std::string();
    }
    return texts;
}

} // namespace capy
