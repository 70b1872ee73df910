#pragma once
#include <string>

#include "ui/UIMenu.h"
#include "util/GameConfig.h"

namespace capy {

class GameObject;
class Image;
class Text;
class Transform;

/// Introduces a board element on the level that first uses it: its name, what it does and one
/// picture of it. The player closes it.
class NewElementMenu : public UIMenu {
public:
    Transform* popup = nullptr;
    Image* bg = nullptr;
    Text* nameTxt = nullptr;
    Text* contentTxt = nullptr;
    /// Holder of the element's picture ("Icons/Elements/" + the element's name).
    Transform* parentNewElement = nullptr;
    /// Bound as "NewElementMenu.Hide".
    GameObject* closeBtn = nullptr;
    /// The element to introduce; set by the screen manager before Show.
    capy::eTypeElement eTypeElement = capy::eTypeElement::KeyAndLock;

    std::string TypeName() const override { return "NewElementMenu"; }
    void Reflect(Reflector& r) override;

    /// Base start step and the close button's binding.
    void Start() override;
    /// Fills in the element's texts, replaces the picture with the element's and pops the popup
    /// in over a darkening backdrop.
    void Show() override;
    /// Closes with the popup's shrink; the screen switches off when it ends.
    void Hide() override;
};

} // namespace capy
