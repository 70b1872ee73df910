/*
 * Maps a booster to its fixed display texts, hand offset and icon path.
 */
#include "menus/BoosterTexts.h"

namespace capy {

BoosterTexts BoosterTexts::Of(eBooster booster) {
    switch (booster) {
    case eBooster::Freeze: return {"FREEZE", "Freeze a time for a short period!", "", "", -240, true};
    case eBooster::Shuffle:
        return {"SHUFFLE", "Shuffle a capybara", "Shuffle", "Tap on a capybare to flip it", 0, true};
    case eBooster::Rocket: return {"WINGS", "Rescue a capybara", "Wings", "Tap on a capybare to escape it", 240, true};
    }
    // Reached only by a value outside the cases; known stays false, which BuyItemMenu::Show tests
    // before writing its label.
    return {};
}

std::string BoosterTexts::IconPath(eBooster booster) { return "Icons/Boosters/" + EnumName(booster); }

} // namespace capy
