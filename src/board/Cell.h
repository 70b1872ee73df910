#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace capy {

class Capybara;
class GameObject;
class SpriteRenderer;
class Stone;

/// One field of the board: its address, whether it is locked, which capybara or stone stands
/// on it, and its looks (free, occupied, locked, can-place marker). Spawned from "Gameplay/Cell"
/// and reused through the object pool.
class Cell : public Component {
public:
    static constexpr Color DEFAULT_COLOR{0xF4 / 255.0f, 0xEB / 255.0f, 0xD9 / 255.0f, 1};
    static constexpr Color SELECTED_COLOR{0xE9 / 255.0f, 0xD3 / 255.0f, 0xAE / 255.0f, 1};

    int idX = 0;
    int idY = 0;
    /// The capybara that claimed this cell first, or nullptr.
    Capybara* character = nullptr;
    /// The stone standing here, or nullptr.
    Stone* stone = nullptr;
    GameObject* lockObj = nullptr;
    GameObject* canPlaceObj = nullptr;
    SpriteRenderer* graphic = nullptr;
    Color defaultColor = DEFAULT_COLOR;
    Color selectedColor = SELECTED_COLOR;
    bool hasLocked = false;

    std::string TypeName() const override { return "Cell"; }
    void Reflect(Reflector& r) override;

    bool HasLocked() const { return hasLocked; }

    /// Set-up for a new board: stores the address, unlocks, forgets any stone of an earlier
    /// board, hides the overlays and shows the free look.
    void Init(int idX, int idY);
    /// Hides the can-place marker, claims the cell for `character` when nothing stands on it
    /// yet, and shows the occupied tint in every case.
    void OnSelected(Capybara* character);
    /// The same for a stone.
    void OnSelected(Stone* stone);
    /// Forgets the capybara (never the stone), hides the marker and shows the free tint.
    void OnDeselected();
    /// Locks the cell for the rest of the level and shows the lock overlay.
    void OnLock();
    /// Shows the can-place marker.
    void OnCanPlace();
    /// Same address; identity is not compared.
    bool Match(const Cell& cell) const { return idX == cell.idX && idY == cell.idY; }
    /// Whether the can-place marker is showing.
    bool IsCanPlaceShown() const;

private:
    void Tint(Color color);
    static void Show(GameObject* object, bool shown);
};

} // namespace capy
