#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace capy {
class GameObject;
class SpriteRenderer;
} // namespace capy

namespace capy::LevelGD {

/// One cell of the editor board: its address, whether it is a locked cell of the level, and a
/// tint that shows it is picked. Spawned from "LevelDesign/Cell"; no rules of play.
class Cell : public Component {
public:
    static constexpr Color SELECTED_COLOR{0, 1, 1, 1};
    static constexpr Color DESELECTED_COLOR{1, 1, 1, 1};

    int idX = 0;
    int idY = 0;
    bool isLocked = false;
    GameObject* lockedObj = nullptr;
    SpriteRenderer* graphic = nullptr;

    std::string TypeName() const override { return "LevelGD.Cell"; }
    void Reflect(Reflector& r) override;

    /// Sets the address only; the lock and the tint are the caller's.
    void Init(int idX, int idY);
    /// Cyan tint: the cell is picked.
    void OnSelected();
    /// White tint.
    void OnDeselected();
    /// Marks the cell locked and shows the marker.
    void OnLocked();
    /// Clears the lock and hides the marker (also on a cell that was never locked).
    void OnUnlocked();
    /// Whether the cyan tint is showing.
    bool IsSelected() const;
};

} // namespace capy::LevelGD
