#pragma once
#include <vector>

#include "editor/LevelGDCell.h"

namespace capy::LevelGD {

/// One column of the editor board, its cells ordered by idY.
struct ColCell {
    std::vector<Cell*> cells;
};

} // namespace capy::LevelGD
