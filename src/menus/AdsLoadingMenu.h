#pragma once
#include <string>

#include "ui/UIMenu.h"

namespace capy {

class Text;

/// A waiting screen with one line of text; no animation either way.
class AdsLoadingMenu : public UIMenu {
public:
    Text* txt = nullptr;
    /// Set by the screen manager before Show.
    std::string content;

    std::string TypeName() const override { return "AdsLoadingMenu"; }
    void Reflect(Reflector& r) override;

    /// Base show, then `content` on the label.
    void Show() override;
    /// Base hide, then switches the screen off.
    void Hide() override;
};

} // namespace capy
