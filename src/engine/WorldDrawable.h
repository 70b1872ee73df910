#pragma once
#include <climits>

#include "engine/Component.h"

namespace capy {

class Camera;
class DrawList;

/// What a world drawable needs to add its commands: the camera to project through and the
/// drawing order inherited from the nearest MeshRenderer on its object or above it.
struct WorldDrawContext {
    const Camera& camera;
    DrawList& list;
    bool hasMeshOrder = false;
    int meshOrder = 0;

    /// The draw-list order of a drawable whose own sorting order is `own`: under a
    /// MeshRenderer its order comes first and `own` second; otherwise `own` alone counts.
    int SortOrder(int own) const { return hasMeshOrder ? Compose(meshOrder, own) : Compose(own, 0); }

    /// Packs a primary and a secondary order into one sortable integer.
    static int Compose(int primary, int secondary) {
        constexpr int SPAN = 1 << 15;
        const auto clamp = [](int v) { return v < -SPAN ? -SPAN : (v > SPAN - 1 ? SPAN - 1 : v); };
        return clamp(primary) * (2 * SPAN) + clamp(secondary);
    }
};

/// A component that draws in the world (layer 0) through the main camera. The render service
/// calls DrawWorld once a frame for every active and enabled one, in hierarchy order.
class WorldDrawable : public Component {
public:
    /// Adds this frame's commands; called only while the component is active and enabled.
    virtual void DrawWorld(const WorldDrawContext& context) = 0;
};

} // namespace capy
