#pragma once
#include <string>

#include "util/Singleton.h"

namespace capy {

class Grid;

/// Runs one level on the board. This part holds what the board reads: the screen edges in
/// world units and the board itself. Set-up, touches and boosters belong to the level flow.
class LevelController : public Singleton<LevelController> {
public:
    // authored: grid
    /// World y of the top edge of the screen, measured when the level is set up.
    float height = 0;
    /// World x of the right edge of the screen, measured when the level is set up.
    float width = 0;
    Grid* grid = nullptr;

    std::string TypeName() const override { return "LevelController"; }
    void Reflect(Reflector& r) override;
};

} // namespace capy
