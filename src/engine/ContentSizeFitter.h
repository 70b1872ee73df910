#pragma once
#include <string>

#include "engine/Component.h"

namespace capy {

/// Sizes its object's rectangle to the preferred size of the layout group on the same object,
/// along the axes asked for; runs in the layout pass before the group arranges its children.
class ContentSizeFitter : public Component {
public:
    enum class eFitMode { Unconstrained, PreferredSize };

    void Reflect(Reflector& r) override;
    eFitMode horizontalFit = eFitMode::Unconstrained;
    eFitMode verticalFit = eFitMode::Unconstrained;

    std::string TypeName() const override { return "ContentSizeFitter"; }

    /// Applies the fit now; does nothing without a rectangle and a layout group.
    void Fit();
};

} // namespace capy
