#pragma once
#include <nlohmann/json.hpp>

namespace capy {

/// The `wallet` section of the headless driver's `state`: {shown, coinText}; null while no
/// wallet lives.
nlohmann::json WalletState();

} // namespace capy
