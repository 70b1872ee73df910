/*
 * Watches a countdown label and reacts when its text changes, so a reading is handled once however
 * many frames it stays up. Start records the normal colour and rest scale that Update goes back
 * to; SecondsOf turns the text into a number, which decides the colour, the pulse and the tick.
 */
#include "ui/CountdownUrgency.h"

#include "engine/Ease.h"
#include "engine/Reflect.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/TweenTransform.h"
#include "util/SoundHook.h"

namespace capy {

namespace {
constexpr float PULSE_SCALE = 1.12f;
constexpr float PULSE_TIME = 0.12f;
} // namespace

void CountdownUrgency::Reflect(Reflector& r) {
    r.Field("timeTxt", timeTxt);
    r.Field("urgentColor", urgentColor);
    r.Field("urgentFrom", urgentFrom);
}

void CountdownUrgency::Start() {
    restScale_ = transform().localScale();
    if (timeTxt) normalColor_ = timeTxt->color;
}

int CountdownUrgency::SecondsOf(const std::string& text) {
    if (text.size() != 5 || text[2] != ':') return -1;
    int value = 0;
    for (std::size_t i : {0u, 1u, 3u, 4u}) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    // The four digits were gathered as one number: "01:05" gives 105, so 1 * 60 + 5 = 65.
    return (value / 100) * 60 + value % 100;
}

void CountdownUrgency::Update() {
    if (!timeTxt || timeTxt->text == shown_) return;
    shown_ = timeTxt->text;
    const int seconds = SecondsOf(shown_);
    // 00:00 stays urgent until the level is set up again; the lose sound says the rest.
    const bool urgent = seconds >= 0 && seconds <= urgentFrom;
    timeTxt->color = urgent ? urgentColor : normalColor_;
    if (!urgent || seconds == 0) return;
    pulse_.Kill();
    // A pulse cut short can leave the object enlarged, and the next one would then swing back to
    // that size.
    transform().SetLocalScale(restScale_);
    pulse_ =
        DOScale(transform(), restScale_ * PULSE_SCALE, PULSE_TIME).SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
    SoundHook::PlaySound("Tick");
}

} // namespace capy
