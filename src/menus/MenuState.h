#pragma once
#include <nlohmann/json.hpp>

namespace capy {

class UIMenu;

/// The `wallet` section of the headless driver's `state`: {shown, coinText}; null while no
/// wallet lives.
nlohmann::json WalletState();

/// Texts of a menu screen that its own text fields do not reach, by field name, to merge into
/// the screen's `texts` in the `screens` section: the home screen's badge numbers as
/// "levelInfoUIs[i]" (empty for a badge switched off), the reward popup's row amounts as
/// "awardItemUis[i]", the cheat screen's fields as they show ("inputLevel", and "inputPassword"
/// masked). An empty object for other screens.
nlohmann::json MenuScreenTexts(const UIMenu& screen);

} // namespace capy
