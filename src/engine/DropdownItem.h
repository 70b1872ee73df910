#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/UIEvents.h"

namespace capy {

/// A row of an open dropdown list (or the blocker behind it): a click runs `onClick`.
/// Built at run time by Dropdown; not authored.
class DropdownItem : public Component, public IPointerClickHandler {
public:
    std::function<void()> onClick;
    int index = -1; // the option this row stands for; -1 for the blocker

    std::string TypeName() const override { return "DropdownItem"; }
    void OnPointerClick(const PointerEventData&) override {
        if (onClick) onClick();
    }
};

} // namespace capy
