#pragma once
#include <string>
#include <vector>

#include "ui/UIMenu.h"

namespace capy {

class Button;
class GameObject;
class Image;
class Transform;

/// The rating popup: five stars and a rate button that appears with the first star chosen.
class RatePanel : public UIMenu {
public:
    Transform* popup = nullptr;
    /// The lit star of each position.
    std::vector<GameObject*> stars;
    Image* bg = nullptr;
    /// The rate button's object.
    GameObject* rateRect = nullptr;
    /// The star buttons, in order: button i chooses i + 1 stars.
    std::vector<Button*> starBtns;
    Button* rateBtn = nullptr;
    /// Optional: closes without rating.
    Button* closeBtn = nullptr;
    /// Stars chosen.
    int scoreRate = 0;
    /// A star has been chosen since the screen was shown.
    bool isFirst = false;

    std::string TypeName() const override { return "RatePanel"; }
    void Reflect(Reflector& r) override;

    /// Binds the star, rate and close buttons ("RatePanel.PressedStarBtn<N>",
    /// "RatePanel.PressedRateBtn", "RatePanel.Hide").
    void Start() override;
    /// Pops up with no star chosen and notes the level it was shown on.
    void Show() override;
    /// Closes with the popup's animation; the screen switches off when it ends.
    void Hide() override;

    /// `index` stars chosen: shows exactly the first `index` stars; the first choice after
    /// Show pops the rate button up.
    void PressedStarBtn(int index);
    /// Stores that the player rated and closes.
    void PressedRateBtn();
};

} // namespace capy
