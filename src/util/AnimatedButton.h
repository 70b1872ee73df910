#pragma once
#include <string>

#include "engine/ActionList.h"
#include "engine/Component.h"
#include "engine/IClickable.h"
#include "engine/UIEvents.h"

namespace capy {

/// An interface button that shrinks its `tf` part to 0.9 while held and, on a click, plays
/// "Button" and then runs `onClick`.
class AnimatedButton : public Component,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler,
                       public IClickable {
public:
    static constexpr float PRESSED_SCALE = 0.9f;

    bool interactable = true;
    ActionList onClick;
    /// The part that shrinks while pressed; may be empty.
    Transform* tf = nullptr;
    /// Held down now.
    bool isCLicked = false;

    std::string TypeName() const override { return "AnimatedButton"; }
    void Reflect(Reflector& r) override;

    /// The event system reports the primary pointer only. While interactable: shrinks `tf`
    /// unless already held, and marks the button held.
    void OnPointerDown(const PointerEventData& event) override;
    /// While interactable: gives `tf` its size back if it was held, and clears the mark.
    void OnPointerUp(const PointerEventData& event) override;
    /// While interactable, active and enabled: the click action.
    void OnPointerClick(const PointerEventData& event) override;
    /// Clicks from code while active and enabled (interactable or not).
    void Press();

    bool HasClickHandler(const std::string& handler) const override { return onClick.Has(handler); }
    bool CanBeClicked() const override { return interactable && isActiveAndEnabled(); }

private:
    void Click();
};

} // namespace capy
