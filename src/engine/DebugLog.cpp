#include "engine/DebugLog.h"

#include <cstdio>

namespace capy {

bool& DebugLog::Enabled() {
    static bool enabled = true;
    return enabled;
}

bool DebugLog::logEnabled() { return Enabled(); }

void DebugLog::SetLogEnabled(bool enabled) { Enabled() = enabled; }

void DebugLog::Log(const std::string& line) {
    if (Enabled()) std::fprintf(stderr, "%s\n", line.c_str());
}

} // namespace capy
