#include "menus/MenuState.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "menus/EconomyMenu.h"
#include "menus/LevelInfoUI.h"
#include "menus/MainMenu.h"

namespace capy {

nlohmann::json WalletState() {
    const EconomyMenu* wallet = EconomyMenu::Instance();
    if (!wallet) return nullptr;
    return {{"shown", wallet->isShowing}, {"coinText", wallet->coinText ? wallet->coinText->text : std::string()}};
}

nlohmann::json MenuScreenTexts(const UIMenu& screen) {
    nlohmann::json texts = nlohmann::json::object();
    const auto* home = dynamic_cast<const MainMenu*>(&screen);
    if (!home) return texts;
    for (std::size_t i = 0; i < home->levelInfoUIs.size(); ++i) {
        const LevelInfoUI* badge = home->levelInfoUIs[i];
        const bool shown = badge && badge->gameObject().activeSelf() && badge->levelTxt;
        texts["levelInfoUIs[" + std::to_string(i) + "]"] = shown ? badge->levelTxt->text : std::string();
    }
    return texts;
}

} // namespace capy
