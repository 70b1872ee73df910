/*
 * Collects a frame's commands and orders them for drawing, with a counter that makes insertion
 * order the last tie-breaker.
 */
#include "engine/DrawList.h"

#include <algorithm>

namespace capy {

DrawCommand& DrawList::Add(DrawCommand command) {
    command.sequence = next_++;
    commands_.push_back(std::move(command));
    // The reference holds only until the next Add, which may reallocate the vector, or until Sort
    // or Clear.
    return commands_.back();
}

void DrawList::Sort() {
    std::stable_sort(commands_.begin(), commands_.end(), [](const DrawCommand& a, const DrawCommand& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    });
}

void DrawList::Clear() {
    commands_.clear();
    next_ = 0;
}

} // namespace capy
