#pragma once
#include <string>
#include <vector>

namespace capy {

/// The developer's log: lines for whoever debugs the game, written to stderr while the log is
/// on (it starts on; the start-up loader switches it off). Messages about bad outside input
/// (a refused level, a damaged store) are not debug lines and are reported whatever this says.
/// Main thread only.
class DebugLog {
public:
    /// Whether Log writes anything.
    static bool logEnabled();
    /// Switches the log on or off.
    static void SetLogEnabled(bool enabled);
    /// Writes `line` and a newline to stderr while the log is on.
    static void Log(const std::string& line);
    /// While recording, lines written are also kept for DrainRecorded (the headless driver's log).
    static void SetRecording(bool recording);
    /// The lines written since the previous call, oldest first.
    static std::vector<std::string> DrainRecorded();

private:
    static bool& Enabled();
    struct Record {
        bool on = false;
        std::vector<std::string> lines;
    };
    static Record& Recorded();
};

} // namespace capy
