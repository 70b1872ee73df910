#pragma once
#include <string>

#include "engine/IClickable.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "engine/ValueActionList.h"

namespace capy {

class ToggleGroup;

/// An on/off switch: a click flips `isOn`, shows or hides `graphic` and invokes
/// `onValueChanged` with the new state (which `isOn` already holds). `isOn` is the authored
/// start state; change it at run time with SetIsOn or SetIsOnWithoutNotify.
class Toggle : public Selectable, public IPointerClickHandler, public IClickable {
public:
    void Reflect(Reflector& r) override;
    bool isOn = true;
    Handle<Graphic> graphic;
    Handle<ToggleGroup> group;
    ValueActionList<bool> onValueChanged;

    std::string TypeName() const override { return "Toggle"; }

    /// Sets the state; when it changes, the group and `onValueChanged` hear of it.
    void SetIsOn(bool on);
    /// Sets the state silently (the group is still kept consistent when turning on).
    void SetIsOnWithoutNotify(bool on);

    /// Joins and leaves the group; the mark follows `isOn` every frame.
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    /// Flips the state while interactable (not off when the group forbids it).
    void OnPointerClick(const PointerEventData& event) override;
    bool HasClickHandler(const std::string& handler) const override { return onValueChanged.Has(handler); }
    bool CanBeClicked() const override { return IsInteractable(); }

private:
    void Set(bool on, bool notify);
    void RefreshGraphic();
};

} // namespace capy
