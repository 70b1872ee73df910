/*
 * Keeps a switch's state, its mark and its group in step. Clicks and both setters end in Set,
 * which stores the state, then tells the group, then the listeners. Enabling joins the group and
 * disabling leaves it.
 */
#include "engine/Toggle.h"

#include "engine/Reflect.h"

#include "engine/ToggleGroup.h"

namespace capy {

void Toggle::SetIsOn(bool on) { Set(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    // Nobody is told of an unchanged state, but the mark is redrawn because the public `isOn` may
    // have been written directly.
    if (isOn == on) {
        RefreshGraphic();
        return;
    }
    isOn = on;
    RefreshGraphic();
    // The group goes first, so the toggles it switches off have called their listeners before this
    // one's run.
    if (ToggleGroup* g = group.get()) {
        g->RegisterToggle(*this);
        if (on) g->NotifyToggleOn(*this);
    }
    if (notify) onValueChanged.Invoke(isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group.get()) {
        g->RegisterToggle(*this);
        // When several members start on, the last one enabled stays on.
        if (isOn) g->NotifyToggleOn(*this);
    }
    RefreshGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = group.get()) g->UnregisterToggle(*this);
}

void Toggle::Update() {
    Selectable::Update();
    // A group given after the toggle was enabled (built from code) is joined here.
    if (ToggleGroup* g = group.get()) g->RegisterToggle(*this);
    RefreshGraphic();
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    if (ToggleGroup* g = group.get(); g && isOn && !g->allowSwitchOff) return;
    SetIsOn(!isOn);
}

void Toggle::RefreshGraphic() {
    if (Graphic* g = graphic.get()) g->SetFadeAlpha(isOn ? 1.0f : 0.0f);
}

void Toggle::Reflect(Reflector& r) {
    Selectable::Reflect(r);
    r.Field("isOn", isOn);
    r.Field("graphic", graphic, Reflector::eOptional);
    r.Field("group", group, Reflector::eOptional);
}

} // namespace capy
