#pragma once
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/SimScript.h"
#include "board/Move.h"
#include "engine/Engine.h"

namespace capy::sim {

/// Runs a headless script against the real game: one command a line, one frame for each input
/// command, one JSON line for each command that answers.
class SimDriver {
public:
    /// Frames a `drag` holds the pointer when the script does not say.
    static constexpr int DEFAULT_DRAG_FRAMES = 30;

    /// What the game offers the driver beyond the engine; each is filled in by the subsystem
    /// that owns it and stays empty (the command is refused with a message) until then.
    /// Where to hold a capybara: its start cell (the pivot of a drag) and the midpoint between
    /// its start and end cells (where `tap` and `drag` press), in world units.
    struct CapybaraGrip {
        Vec2 start;
        Vec2 body;
    };
    struct Hooks {
        std::function<bool()> start;                                    // open the first scene
        std::function<std::optional<Vec2>(Vec2 world)> worldToScreen;   // through the main camera
        std::function<std::string(const std::string& file)> screenshot; // error text or empty
        std::function<void(bool on)> setNetwork;
        std::function<std::optional<nlohmann::json>(const std::string& path)> inspect;
        std::function<std::optional<CapybaraGrip>(int index)> capybara;                        // nothing off the board
        std::function<std::optional<Vec2>(const std::string& target)> clickPoint;              // screen pixels
        std::function<std::string(const std::string& path, const std::string& text)> typeText; // error or empty
        std::function<std::string(const std::string& target, int index)> chooseOption;         // error or empty
        /// The device turned or the window was resized: `safeArea` zero-width for all of it.
        std::function<void(int width, int height, Rect safeArea)> resize;
        /// The move the touch handling played last, cleared by the call; none since the last call.
        std::function<std::optional<Move>()> takeLastMove;
    };

    /// One script command: its name, its usage, the check of its words and what it does. The
    /// driver knows its commands from this table only.
    struct Verb {
        std::string name;
        /// The whole usage line after "usage: ", as refusals show it.
        std::string usage;
        /// How many words may follow the name.
        std::size_t minArgs = 0, maxArgs = 0;
        /// The words' kinds, checked before anything runs (null: any words): an error or empty.
        std::string (*check)(const Command& c) = nullptr;
        /// Runs the checked command: an error or empty.
        std::string (*run)(SimDriver& driver, const Command& c) = nullptr;
    };
    /// Every command, in the order the README lists them.
    static const std::vector<Verb>& Verbs();

    SimDriver(Engine& engine, std::ostream& out);

    Hooks& hooks() { return hooks_; }
    /// Adds a `state` section computed when asked; nothing is added when it yields null.
    void AddStateSection(const std::string& key, std::function<nlohmann::json()> section);

    /// Why one script line would be refused before it runs (unknown command, wrong words), empty
    /// when it would run or is blank. Touches no game state.
    static std::string Refusal(const std::string& text, int lineNumber);

    /// Runs one line. False when the line was refused: the error line has been printed and the
    /// run must end with status 2.
    bool RunLine(const std::string& text, int lineNumber);

    nlohmann::json State();

private:
    /// The refusal of a line's words, empty when the verb's check takes them.
    static std::string Check(const Verb& verb, const Command& c);
    /// The verb of `command` and the refusal of its words (verb null: unknown).
    static std::pair<const Verb*, std::string> Checked(const Command& command);
    void Print(const nlohmann::json& line);
    void Frames(long long n);
    /// A press on one frame and the release at the same point on the next.
    void PressAndRelease(Vec2 screen);
    std::string Tap(int index);
    /// `way`: 0 the shorter way round, +1 counter-clockwise, -1 clockwise.
    std::string Drag(int index, float degrees, int frames, int way);
    std::string Click(const std::string& target);
    /// Plays `move` as a player would (a tap, or a drag the move's way round to its facing) and
    /// checks that the game made exactly that move.
    std::string Play(const Move& move);
    /// Plays every move of a replay file, waiting after each for a run to leave the board.
    std::string Replay(const std::string& file);
    void Error(const std::string& message, int line);

    Engine& engine_;
    std::ostream& out_;
    Hooks hooks_;
    std::vector<std::pair<std::string, std::function<nlohmann::json()>>> sections_;
    bool started_ = false;
    /// The move the last `play` made.
    std::optional<Move> played_;
};

} // namespace capy::sim
