#pragma once
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/SimScript.h"
#include "engine/Engine.h"

namespace capy::sim {

/// Runs a headless script against the real game: one command a line, one frame for each input
/// command, one JSON line for each command that answers.
class SimDriver {
public:
    /// What the game offers the driver beyond the engine; each is filled in by the subsystem
    /// that owns it and stays empty (the command is refused with a message) until then.
    struct Hooks {
        std::function<bool()> start;                                       // open the first scene
        std::function<std::optional<Vec2>(Vec2 world)> worldToScreen;      // through the main camera
        std::function<std::string(const std::string& file)> screenshot;    // error text or empty
        std::function<void(bool on)> setNetwork;
        std::function<std::optional<nlohmann::json>(const std::string& path)> inspect;
    };

    SimDriver(Engine& engine, std::ostream& out);

    Hooks& hooks() { return hooks_; }
    /// Adds a `state` section computed when asked; nothing is added when it yields null.
    void AddStateSection(const std::string& key, std::function<nlohmann::json()> section);

    /// Runs one line. False when the line was refused: the error line has been printed and the
    /// run must end with status 2.
    bool RunLine(const std::string& text, int lineNumber);

    nlohmann::json State();

private:
    std::string Execute(const Command& c);  // error text, empty when done
    void Frames(long long n);
    void Error(const std::string& message, int line);

    Engine& engine_;
    std::ostream& out_;
    Hooks hooks_;
    std::vector<std::pair<std::string, std::function<nlohmann::json()>>> sections_;
    bool started_ = false;
};

} // namespace capy::sim
