#pragma once
#include <ctime>
#include <string>

#include "engine/EchoText.h"

namespace capy {

/// The name a damaged profile is kept under beside `name`: "<name>.damaged-<local time>", so the
/// player's old data is never overwritten and a person can tell when it was set aside.
inline std::string DamagedName(const std::string& name) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return name + ".damaged-" + text;
}

/// A key or path in double quotes, for messages: escaped, and cut only past any real path's length.
inline std::string Quoted(const std::string& text) { return "\"" + EchoText(text, ECHO_MAX_PATH) + "\""; }

} // namespace capy
