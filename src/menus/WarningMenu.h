#pragma once
#include <string>

#include "engine/Math.h"
#include "util/Singleton.h"

namespace capy {

class RectTransform;
class Text;

/// A floating warning label: pops up at a given place, drifts up and fades out by itself,
/// gone 1.7 s after Show. Placed in the game scene on the label's own object.
class WarningMenu : public Singleton<WarningMenu> {
public:
    /// How far the label drifts up, in canvas units.
    static constexpr float DRIFT = 200;

    RectTransform* warningRect = nullptr;
    Text* warningTxt = nullptr;

    std::string TypeName() const override { return "WarningMenu"; }
    void Reflect(Reflector& r) override;

    /// Switches its own object off until the first warning.
    void Start() override;
    /// Shows `description` at the anchored position `anchor`: a pop, a drift up and a fade.
    /// A second warning restarts the pop and the drift; the first one's fade still runs and
    /// switches the label off when it ends.
    void Show(Vec2 anchor, const std::string& description);

private:
    bool hasShown_ = false;
};

} // namespace capy
