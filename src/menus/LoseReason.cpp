#include "menus/LoseReason.h"

#include "engine/Image.h"
#include "engine/Reflect.h"
#include "engine/Text.h"
#include "flow/LevelTimer.h"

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
    // Out of space ends a level with time left on the clock; only the countdown ends it at zero.
    const LevelTimer* timer = LevelTimer::InstanceIfAlive();
    return timer && timer->time <= 0;
}

void LoseReason::OnEnable() {
    const bool timeUp = TimeRanOut();
    if (titleTxt) titleTxt->text = timeUp ? timeUpTitle : noRoomTitle;
    if (glyphImg) glyphImg->sprite = timeUp ? timeUpGlyph : noRoomGlyph;
}

} // namespace capy
