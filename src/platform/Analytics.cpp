/*
 * Turns each analytics call into one JSON object and passes it to Record, which appends it to the
 * log file, if there is one, and then to the memory log that DrainLog hands over.
 */
#include "platform/Analytics.h"

#include <fstream>
#include <iostream>

namespace capy {

LocalAnalytics::LocalAnalytics(std::string logPath) : logPath(std::move(logPath)) {}

// An empty handler is skipped, as calling an empty std::function throws.
void LocalAnalytics::SubscribeInitialized(InitializedHandler handler) {
    if (handler) handler(false, false);
}

void LocalAnalytics::LevelStarted(int level) { Record({{"type", "LevelStarted"}, {"level", level}}); }

void LocalAnalytics::LevelFinished(bool completed, int score, int level) {
    Record({{"type", "LevelFinished"}, {"completed", completed}, {"score", score}, {"level", level}});
}

void LocalAnalytics::CustomEvent(const std::string& name, int value) {
    Record({{"type", "CustomEvent"}, {"name", name}, {"value", value}});
}

// Swapping with an empty vector hands the reports over without copying them.
std::vector<nlohmann::json> LocalAnalytics::DrainLog() {
    std::vector<nlohmann::json> drained;
    drained.swap(log);
    return drained;
}

// The file is written first because the report is moved into the memory log at the end; a failed
// write still reaches that log.
void LocalAnalytics::Record(nlohmann::json report) {
    if (!logPath.empty()) {
        std::ofstream file(logPath, std::ios::app);
        // Invalid UTF-8 in an event name is replaced rather than thrown about.
        file << report.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        file.flush();
        if (!file && !fileFailed) {
            fileFailed = true; // told once; the memory log goes on
            std::cerr << "Cannot append analytics reports to \"" << logPath << "\".\n";
        }
    }
    log.push_back(std::move(report));
}

} // namespace capy
