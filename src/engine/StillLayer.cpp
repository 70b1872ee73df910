/*
 * Measures how long a start this frame's fingerprints share with the previous frame's, and from
 * that length lets the kept picture stand, replaces it or drops it.
 */
#include "engine/StillLayer.h"

#include <algorithm>

namespace capy {

namespace {
std::size_t CommonPrefix(const std::vector<std::uint64_t>& a, const std::vector<std::uint64_t>& b) {
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t i = 0;
    while (i < n && a[i] == b[i]) ++i;
    return i;
}
} // namespace

StillLayer::Plan StillLayer::Next(const std::vector<std::uint64_t>& prints, std::uint64_t key) {
    const std::size_t still = hasLast_ && key == lastKey_ ? CommonPrefix(prints, last_) : 0;
    last_.assign(prints.begin(), prints.end());
    lastKey_ = key;
    hasLast_ = true;

    // With 10 commands kept, a shared start of 13 still answers 10 without a redraw, while 14
    // makes a new picture of 14.
    const bool keptHolds = hasKept_ && key == keptKey_ && kept_.size() <= prints.size() &&
                           std::equal(kept_.begin(), kept_.end(), prints.begin());
    // A kept picture that still holds is redrawn only when much more has come to rest since.
    if (keptHolds && still < kept_.size() + MIN_COMMANDS) return {kept_.size(), false};
    if (still < MIN_COMMANDS) {
        hasKept_ = false;
        return {};
    }
    kept_.assign(prints.begin(), prints.begin() + static_cast<std::ptrdiff_t>(still));
    keptKey_ = key;
    hasKept_ = true;
    return {still, true};
}

// Dropping the last frame too means two matching frames must pass before a picture is kept again.
void StillLayer::Forget() {
    hasKept_ = false;
    hasLast_ = false;
}

} // namespace capy
