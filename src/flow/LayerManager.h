#pragma once
#include <string>

#include "util/Singleton.h"

namespace capy {

/// Seven physics layer masks set in the scene, looked up by number. The board's queries use the
/// game manager's three masks instead; this table is kept for scenes that want numbered masks.
class LayerManager : public Singleton<LayerManager> {
public:
    int layer1Check = 0;
    int layer2Check = 0;
    int layer3Check = 0;
    int layer4Check = 0;
    int layer5Check = 0;
    int layer6Check = 0;
    int layer7Check = 0;

    std::string TypeName() const override { return "LayerManager"; }
    void Reflect(Reflector& r) override;

    /// The mask numbered `layer` for 2..7; layer1Check for any other number (1 included).
    int GetLayerCheck(int layer) const;
};

} // namespace capy
