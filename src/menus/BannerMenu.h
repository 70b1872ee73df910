#pragma once
#include <string>

#include "engine/Component.h"

namespace capy {

class GameObject;

/// The banner slot: switched off by "BuyRemoveAds" and on by "BannerLoaded"; until then it
/// keeps the state its layout gives it.
class BannerMenu : public Component {
public:
    GameObject* bannerObj = nullptr;

    std::string TypeName() const override { return "BannerMenu"; }
    void Reflect(Reflector& r) override;

    /// Listens to "BuyRemoveAds" and "BannerLoaded".
    void Start() override;
    void OnDestroy() override;
};

} // namespace capy
