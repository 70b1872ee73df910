#pragma once
#include <cstdint>

#include "util/GameConfig.h"

namespace capy {

/// Progress towards the next level that introduces a board element; computed, never stored.
struct ProgressElement {
    int32_t prevLevel = 1;
    int32_t nextLevel = 1;
    ::capy::eTypeElement eTypeElement = ::capy::eTypeElement::None;

    ProgressElement() = default;
    /// Fills every field.
    ProgressElement(int32_t prevLevel, int32_t nextLevel, ::capy::eTypeElement eTypeElement)
        : prevLevel(prevLevel), nextLevel(nextLevel), eTypeElement(eTypeElement) {}
};

} // namespace capy
