#include "menus/LoseReason.h"

#include "engine/Image.h"
#include "engine/Reflect.h"
#include "engine/Text.h"
#include "ui/IngameMenu.h"
#include "ui/UIManager.h"

namespace capy {

void LoseReason::Reflect(Reflector& r) {
    r.Field("titleTxt", titleTxt);
    r.Field("glyphImg", glyphImg, Reflector::eOptional);
    r.Field("timeUpTitle", timeUpTitle);
    r.Field("noRoomTitle", noRoomTitle);
    r.Field("timeUpGlyph", timeUpGlyph);
    r.Field("noRoomGlyph", noRoomGlyph);
}

bool LoseReason::TimeRanOut() {
    // The timer's own label: whoever runs the countdown, it reads 00:00 once time is up.
    UIManager* ui = UIManager::InstanceIfAlive();
    IngameMenu* hud = ui ? ui->ingameMenu.get() : nullptr;
    return hud && hud->timeTxt && hud->timeTxt->text == "00:00";
}

void LoseReason::OnEnable() {
    const bool timeUp = TimeRanOut();
    if (titleTxt) titleTxt->text = timeUp ? timeUpTitle : noRoomTitle;
    if (glyphImg) glyphImg->sprite = timeUp ? timeUpGlyph : noRoomGlyph;
}

} // namespace capy
