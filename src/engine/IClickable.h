#pragma once
#include <string>

namespace capy {

/// A control a click acts on (buttons, toggles, the game's animated button). The headless
/// driver uses it to find "the button bound to handler Class.Handler".
class IClickable {
public:
    virtual ~IClickable() = default;
    /// Whether an action named `handler` is bound to what a click does.
    virtual bool HasClickHandler(const std::string& handler) const = 0;
    /// Whether a click now would act: active, enabled and interactable.
    virtual bool CanBeClicked() const = 0;
};

} // namespace capy
