#pragma once
#include <vector>

namespace capy {

class Cell;

/// One column of the board: its cells from the bottom (idY 0) up.
struct ColCell {
    std::vector<Cell*> cells;
};

} // namespace capy
