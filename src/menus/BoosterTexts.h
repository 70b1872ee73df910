#pragma once
#include <string>

#include "util/GameConfig.h"

namespace capy {

/// What the booster screens say about one booster; empty texts are the ones a screen leaves as
/// its template has them.
struct BoosterTexts {
    /// The introduction's name ("WINGS" for the Rocket).
    std::string introName;
    /// The introduction's and the purchase screen's text.
    std::string introContent;
    /// The in-use screen's name and text; empty for Freeze, which is never aimed.
    std::string usingName;
    std::string usingContent;
    /// x of the tutorial hand over the booster's HUD button, canvas units from the centre.
    float handX = 0;
    /// Whether `booster` has a row at all.
    bool known = false;

    /// The row of `booster`; a value outside the table has `known` false.
    static BoosterTexts Of(eBooster booster);
    /// "Icons/Boosters/" and the booster's name.
    static std::string IconPath(eBooster booster);
};

} // namespace capy
