#pragma once
#include <string>

#include "engine/Component.h"

namespace capy {

class Cell;
class GameObject;

/// A fixed obstacle on one cell; it wobbles when something runs into it. Spawned from
/// "Gameplay/Stone" and reused through the object pool.
class Stone : public Component {
public:
    /// Height the picture rises to in a wobble, and the time of each half of it.
    static constexpr float WOBBLE_HEIGHT = 0.1f;
    static constexpr float WOBBLE_TIME = 0.1f;

    Cell* cell = nullptr;
    /// The moving picture; its local height is animated.
    GameObject* graphic = nullptr;
    /// A wobble is in progress.
    bool onCollided = false;

    std::string TypeName() const override { return "Stone"; }
    void Reflect(Reflector& r) override;

    /// Stands the stone on `cell` (which must be a cell of the same board) and claims it.
    void Init(Cell* cell);
    /// Rises and falls once (0.2 s); ignored while a wobble runs.
    void OnCollided();
    /// Ends a running wobble at its resting place; for the board when it gives the stone back.
    void OnRecycle();
};

} // namespace capy
