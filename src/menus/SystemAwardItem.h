#pragma once
#include "util/GameConfig.h"

namespace capy {

/// One rewarded item: what it is and how many.
struct SystemAwardItem {
    eSystemItemType type = eSystemItemType::Coin;
    int num = 0;

    SystemAwardItem() = default;
    SystemAwardItem(eSystemItemType type, int num) : type(type), num(num) {}
};

} // namespace capy
