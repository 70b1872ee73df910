/*
 * Writes debug lines to stderr and can keep copies for a later drain, with both switches and the
 * kept lines in function-local statics created on first use.
 */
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
    if (!Enabled()) return;
    std::fprintf(stderr, "%s\n", line.c_str());
    // Reached only while the log is on, so recording alone keeps nothing.
    if (Recorded().on) Recorded().lines.push_back(line);
}

DebugLog::Record& DebugLog::Recorded() {
    static Record record;
    return record;
}

void DebugLog::SetRecording(bool recording) { Recorded().on = recording; }

std::vector<std::string> DebugLog::DrainRecorded() {
    std::vector<std::string> lines;
    lines.swap(Recorded().lines);
    return lines;
}

} // namespace capy
