/*
 * Holds handles to the member toggles, dropping dead ones whenever a toggle joins or leaves, and
 * turns the others off when one turns on.
 */
#include "engine/ToggleGroup.h"

#include "engine/Reflect.h"

#include <algorithm>

#include "engine/Toggle.h"

namespace capy {

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    std::erase_if(toggles_, [](const Handle<Toggle>& h) { return !h; });
    // Toggles register again on every Update, so a member already listed must not be added twice.
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) toggles_.push_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase_if(toggles_, [&](const Handle<Toggle>& h) { return !h || h.get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    // A copy is walked because SetIsOn registers the toggle again and runs listeners, either of
    // which can change `toggles_` during the loop.
    const auto members = toggles_;
    for (const Handle<Toggle>& h : members)
        if (Toggle* t = h.get(); t && t != &toggle && t->isOn) t->SetIsOn(false);
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (const Handle<Toggle>& h : toggles_)
        if (Toggle* t = h.get(); t && t->isOn) return t;
    return nullptr;
}

void ToggleGroup::Reflect(Reflector& r) { r.Field("allowSwitchOff", allowSwitchOff); }

} // namespace capy
