#pragma once
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace capy {

/// The analytics service the game reports play to. Main thread only.
class Analytics {
public:
    /// Receives the end of the service's start-up: whether ads and tracking were consented to.
    using InitializedHandler = std::function<void(bool adsConsent, bool trackingConsent)>;

    virtual ~Analytics() = default;
    /// Calls `handler` exactly once, when the service has finished starting up (consent included);
    /// at once when it already has.
    virtual void SubscribeInitialized(InitializedHandler handler) = 0;
    /// Reports that play of `level` (1-based) has started.
    virtual void LevelStarted(int level) = 0;
    /// Reports the end of an attempt at `level`: won or not, and its score.
    virtual void LevelFinished(bool completed, int score, int level) = 0;
    /// Reports a named custom event with one value.
    virtual void CustomEvent(const std::string& name, int value) = 0;
};

/// Analytics kept on this machine: each report becomes one JSON object, appended as a line to a
/// log file (when a path is given) and kept in memory until drained. It starts up at once and
/// grants no consent, since no one was asked.
class LocalAnalytics final : public Analytics {
public:
    /// `logPath`: the file reports are appended to; empty for none.
    explicit LocalAnalytics(std::string logPath = {});

    /// Calls `handler(false, false)` at once.
    void SubscribeInitialized(InitializedHandler handler) override;
    /// Logs {"type":"LevelStarted","level":…}.
    void LevelStarted(int level) override;
    /// Logs {"type":"LevelFinished","completed":…,"score":…,"level":…}.
    void LevelFinished(bool completed, int score, int level) override;
    /// Logs {"type":"CustomEvent","name":…,"value":…}.
    void CustomEvent(const std::string& name, int value) override;

    /// The reports since the last drain, oldest first; the memory log is emptied.
    std::vector<nlohmann::json> DrainLog();

private:
    void Record(nlohmann::json report);

    std::string logPath;
    bool fileFailed = false;
    std::vector<nlohmann::json> log;
};

} // namespace capy
