#pragma once
#include <string>
#include <utility>
#include <vector>

#include "menus/SystemAwardItem.h"

namespace capy {

/// What the reward popup shows: a title and the items, in row order. The popup grants nothing;
/// whoever shows it has added the items to the profile already.
struct RewardData {
    std::string title;
    std::vector<SystemAwardItem> systemAwardItems;

    RewardData() = default;
    RewardData(std::string title, std::vector<SystemAwardItem> systemAwardItems)
        : title(std::move(title)), systemAwardItems(std::move(systemAwardItems)) {}
};

} // namespace capy
