#pragma once
#include <string>

#include "engine/Component.h"
#include "util/GameConfig.h"

namespace capy {

class Image;
class Text;

/// One row of the reward popup: the item's picture and "x" + amount.
class AwardItemUi : public Component {
public:
    /// Where the item pictures live, followed by the item type's name.
    static constexpr const char* ICON_FOLDER = "Icons/SystemItem/";

    Image* icon = nullptr;
    Text* amountTxt = nullptr;

    std::string TypeName() const override { return "AwardItemUi"; }
    void Reflect(Reflector& r) override;

    /// Shows the picture of `type` at its own size (none when the store lacks it) and the amount.
    void Init(eSystemItemType type, int amount);
};

} // namespace capy
