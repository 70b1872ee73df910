#pragma once
#include <string>

#include "engine/ActionList.h"
#include "engine/IClickable.h"
#include "engine/Selectable.h"

namespace capy {

/// A push button: a click (press and release over it) invokes `onClick` while interactable.
class Button : public Selectable, public IPointerClickHandler, public IClickable {
public:
    void Reflect(Reflector& r) override;
    ActionList onClick;

    std::string TypeName() const override { return "Button"; }

    /// Clicks from code: invokes `onClick` when interactable.
    void Press();

    /// A click from the event system: Press.
    void OnPointerClick(const PointerEventData& event) override;
    bool HasClickHandler(const std::string& handler) const override { return onClick.Has(handler); }
    bool CanBeClicked() const override { return IsInteractable(); }
};

} // namespace capy
