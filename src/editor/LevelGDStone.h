#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace capy {
class SpriteRenderer;
}

namespace capy::LevelGD {

class Cell;

/// A stone as the editor shows it: the cell it stands on and a tint that shows it is picked.
/// Spawned from "LevelDesign/Stone"; it never wobbles.
class Stone : public Component {
public:
    static constexpr Color SELECTED_COLOR{0, 1, 0, 1};
    static constexpr Color DESELECTED_COLOR{1, 1, 1, 1};

    int idX = 0;
    int idY = 0;
    SpriteRenderer* graphic = nullptr;
    /// Whether the stone stands on a cell of the board (false while it waits at the spawn anchor).
    bool isPlaced = false;

    std::string TypeName() const override { return "LevelGD.Stone"; }
    void Reflect(Reflector& r) override;

    /// Moves to the cell's world position and takes its address.
    void Init(const Cell& cell);
    /// Green tint.
    void OnSelected();
    /// White tint.
    void OnDeselected();
    bool IsSelected() const;
};

} // namespace capy::LevelGD
