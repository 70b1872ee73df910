/*
 * Records screen size and safe area; sides are clamped before comparing, so repeats leave revision
 * alone.
 */
#include "engine/Screen.h"

#include <algorithm>

namespace capy {

void Screen::Resize(int w, int h, Rect safe) {
    w = std::max(1, w);
    h = std::max(1, h);
    if (w == width && h == height && safe == safeArea) return;
    width = w;
    height = h;
    safeArea = safe;
    ++revision;
}

} // namespace capy
