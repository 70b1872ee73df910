#pragma once
#include <string>

#include "engine/Component.h"

namespace capy {

class RectTransform;

/// Base of every screen: a component on a canvas object that the screen manager shows and
/// hides. A screen overriding Start, Show or Hide calls the base version first.
class UIMenu : public Component {
public:
    /// Hiding keeps the screen's object for reuse (true) or destroys it (false).
    bool canCache = true;
    /// The screen's own rectangle, taken when the component starts.
    RectTransform* rect = nullptr;

    std::string TypeName() const override { return "UIMenu"; }
    void Reflect(Reflector& r) override;

    /// Takes the screen's rectangle and zeroes both its offsets, so the screen fills its parent
    /// as far as its anchors reach.
    void Start() override;
    /// Activates the screen's object and moves it last among its siblings (drawn on top).
    virtual void Show();
    /// Destroys the screen's object (at the end of the frame) when `canCache` is false; otherwise
    /// nothing. Screens deactivate their object themselves after calling this.
    virtual void Hide();
};

} // namespace capy
