/*
 * Connects the seven numbered masks to reflection and picks one by number with a switch, so adding
 * a mask means changing both functions: without its own case, a new number would silently yield
 * layer1Check.
 */
#include "flow/LayerManager.h"

#include "engine/Reflect.h"

namespace capy {

void LayerManager::Reflect(Reflector& r) {
    r.Field("layer1Check", layer1Check);
    r.Field("layer2Check", layer2Check);
    r.Field("layer3Check", layer3Check);
    r.Field("layer4Check", layer4Check);
    r.Field("layer5Check", layer5Check);
    r.Field("layer6Check", layer6Check);
    r.Field("layer7Check", layer7Check);
}

int LayerManager::GetLayerCheck(int layer) const {
    switch (layer) {
    case 2: return layer2Check;
    case 3: return layer3Check;
    case 4: return layer4Check;
    case 5: return layer5Check;
    case 6: return layer6Check;
    case 7: return layer7Check;
    default: return layer1Check;
    }
}

} // namespace capy
