#include "menus/MenuState.h"

#include "engine/Text.h"
#include "menus/EconomyMenu.h"

namespace capy {

nlohmann::json WalletState() {
    const EconomyMenu* wallet = EconomyMenu::Instance();
    if (!wallet) return nullptr;
    return {{"shown", wallet->isShowing}, {"coinText", wallet->coinText ? wallet->coinText->text : std::string()}};
}

} // namespace capy
