#pragma once
#include <vector>

#include "engine/DrawList.h"

namespace capy {

/// How a frame's full-frame black dims (a popup's backdrop) fold into what they cover. A black
/// fill of alpha a over an opaque frame scales every colour under it by 1 − a, and blending is
/// linear, so drawing the earlier commands with their colours scaled that much and leaving the
/// dim out gives the same picture without filling the whole frame once more.
struct DimFold {
    /// Marks a folded dim: draw nothing for it.
    static constexpr float SKIP = -1;
    /// Per command of the frame: the factor for its red, green and blue (1 when nothing dims
    /// it), or SKIP.
    std::vector<float> shade;
    /// The factor for the clear colour: every dim covers it.
    float clear = 1;

    /// Fills this from `frame` (sorted) drawn into a `width` × `height` pixel frame. A dim is a
    /// plain black upright quad covering the whole frame, unclipped or clipped to all of it.
    /// Reuses its storage from frame to frame.
    void Compute(const DrawList& frame, float width, float height);
    /// Whether `command` is such a dim, and its alpha in `alpha`.
    static bool IsDim(const DrawCommand& command, float width, float height, float& alpha);
};

} // namespace capy
