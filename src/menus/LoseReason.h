#pragma once
#include <string>

#include "engine/Component.h"

namespace capy {

class Image;
class Text;

/// Tells the player why the level was lost, each time the lose screen opens: the countdown ran
/// out (the HUD's timer reads 00:00) or, otherwise, the board had no room left. The two titles
/// and pictures are authored on the screen.
class LoseReason : public Component {
public:
    Text* titleTxt = nullptr;
    Image* glyphImg = nullptr;
    std::string timeUpTitle;
    std::string noRoomTitle;
    std::string timeUpGlyph;
    std::string noRoomGlyph;

    std::string TypeName() const override { return "LoseReason"; }
    void Reflect(Reflector& r) override;
    void OnEnable() override;

    /// The countdown of the level in play has run out.
    static bool TimeRanOut();
};

} // namespace capy
