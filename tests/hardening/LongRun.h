#pragma once
#include <cstdlib>
#include <string>

namespace capy::test {

/// CAPY_LONG_RUN=1 selects the long runs of the kill, fuzz and soak proofs; the suite's own runs
/// are short enough for every build.
inline bool LongRun() {
    const char* v = std::getenv("CAPY_LONG_RUN");
    return v && std::string(v) != "" && std::string(v) != "0";
}

} // namespace capy::test
