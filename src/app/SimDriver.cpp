/*
 * Carries out script lines against a running engine. A line is split into words, matched to a verb
 * in the table, checked and then run; an empty string means success at every step, and a non-empty
 * one becomes a JSON error line that ends the run. Pointer commands queue an input and then
 * advance the frame that takes it in, so queue and frame calls must keep their order. Replays are
 * built from plays, and plays from taps and drags, with the last move made handed on through a
 * member. Gestures rest on hooks that must be filled in first.
 */
#include "app/SimDriver.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/EchoText.h"

namespace capy::sim {

SimDriver::SimDriver(Engine& engine, std::ostream& out) : engine_(engine), out_(out) {}

void SimDriver::AddStateSection(const std::string& key, std::function<nlohmann::json()> section) {
    sections_.emplace_back(key, std::move(section));
}

void SimDriver::Print(const nlohmann::json& line) {
    // The replace handler puts a substitute character where the text is not valid UTF-8; the
    // default handler would throw. Indent -1 keeps the value on one line, since line breaks inside
    // strings are escaped.
    out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out_.flush();
}

// A script's words are echoed in its errors: a huge or odd one is shown cut and escaped.
void SimDriver::Error(const std::string& message, int line) {
    constexpr std::size_t MAX_CHARS = 400;
    Print({{"error", EchoText(message, MAX_CHARS)}, {"line", line}});
}

std::string SimDriver::Check(const Verb& verb, const Command& c) {
    // The count is tested first, so a verb's own check may index its first minArgs words without
    // looking at the size.
    if (c.args.size() < verb.minArgs || c.args.size() > verb.maxArgs)
        return verb.maxArgs == 0 ? verb.name + " takes no arguments" : "usage: " + verb.usage;
    return verb.check ? verb.check(c) : std::string{};
}

std::pair<const SimDriver::Verb*, std::string> SimDriver::Checked(const Command& command) {
    const Verb* verb = nullptr;
    for (const Verb& v : Verbs())
        if (v.name == command.verb) verb = &v;
    // A null verb is paired with a non-empty message; RunLine relies on this before it
    // dereferences the verb.
    return {verb, verb ? Check(*verb, command) : "unknown command: " + command.verb};
}

std::string SimDriver::Refusal(const std::string& text, int lineNumber) {
    std::optional<Command> command = SplitLine(text, lineNumber);
    return command ? Checked(*command).second : std::string{};
}

bool SimDriver::RunLine(const std::string& text, int lineNumber) {
    std::optional<Command> command = SplitLine(text, lineNumber);
    // A blank or comment line counts as success, so the run goes on.
    if (!command) return true;
    auto [verb, err] = Checked(*command);
    if (err.empty()) err = verb->run(*this, *command);
    if (!err.empty()) {
        Error(err, lineNumber);
        return false;
    }
    return true;
}

void SimDriver::Frames(long long n) {
    for (long long i = 0; i < n; ++i) engine_.Frame();
}

void SimDriver::PressAndRelease(Vec2 screen) {
    engine_.input().QueuePointerDown(screen);
    engine_.Frame();
    engine_.input().QueuePointerUp(screen);
    engine_.Frame();
}

std::string SimDriver::Tap(int index) {
    // Calling an empty std::function throws, so both hooks are tested before use. The later
    // refusals also come before any input is queued, so a refused tap runs no frame.
    if (!hooks_.capybara || !hooks_.worldToScreen) return "tap needs a board and a camera";
    auto grip = hooks_.capybara(index);
    if (!grip) return "no capybara " + std::to_string(index) + " on the board";
    auto screen = hooks_.worldToScreen(grip->body);
    if (!screen) return "no active camera to place the capybara";
    PressAndRelease(*screen);
    return {};
}

std::string SimDriver::Drag(int index, float degrees, int frames, int way) {
    if (!hooks_.capybara || !hooks_.worldToScreen) return "drag needs a board and a camera";
    auto grip = hooks_.capybara(index);
    if (!grip) return "no capybara " + std::to_string(index) + " on the board";
    // The pointer keeps its distance from the pivot and sweeps the shorter way round to DEG,
    // reaching it on the last held frame; the release comes on the frame after.
    const Vec2 arm = grip->body - grip->start;
    const float radius = arm.Length();
    const float from = std::atan2(arm.y, arm.x) * RAD2DEG;
    // fmod keeps the sign of its first operand, so the result lies between -360 and 360 and one
    // correction brings it into (-180, 180]. From 170 to -170 gives -340, then +20.
    float sweep = std::fmod(degrees - from, 360.0f);
    if (sweep > 180) sweep -= 360;
    if (sweep <= -180) sweep += 360;
    // A named way round overrides the shorter one (a turn of more than half a circle).
    if (way > 0 && sweep < 0) sweep += 360;
    // With way -1 a sweep of +90 becomes -270. A sweep of exactly 0 is left alone, so a named way
    // never forces a full circle.
    if (way < 0 && sweep > 0) sweep -= 360;
    auto at = [&](float angle) { return hooks_.worldToScreen(grip->start + Mathf::Direction(angle) * radius); };

    auto press = hooks_.worldToScreen(grip->body);
    if (!press) return "no active camera to place the capybara";
    engine_.input().QueuePointerDown(*press);
    engine_.Frame();
    Vec2 last = *press;
    // Starts at 1 because the press already took the starting angle. A sweep of 90 over 30 frames
    // moves 3 degrees a frame and k = 30 lands on the target; with the press and the release the
    // drag takes frames + 2 frames.
    for (int k = 1; k <= frames; ++k) {
        // If the point cannot be projected, the pointer stays at its last good position, which is
        // also where it is released.
        if (auto p = at(from + sweep * static_cast<float>(k) / static_cast<float>(frames))) last = *p;
        engine_.input().QueuePointerMove(last);
        engine_.Frame();
    }
    engine_.input().QueuePointerUp(last);
    engine_.Frame();
    return {};
}

std::string SimDriver::Play(const Move& move) {
    if (!hooks_.takeLastMove) return "play needs a level controller";
    // Throws away a move left from earlier, so that the second call below can return only what
    // this gesture made.
    hooks_.takeLastMove();
    std::string err;
    if (move.IsTurn()) {
        // Facing 0 is 30 degrees and facing 4 is 270, passed on as -90.
        const float degrees = static_cast<float>(30 + 60 * move.facing);
        err = Drag(move.character, degrees > 180 ? degrees - 360 : degrees, DEFAULT_DRAG_FRAMES + 10, move.side);
    } else {
        err = Tap(move.character);
    }
    if (!err.empty()) return err;
    const std::optional<Move> played = hooks_.takeLastMove();
    // Stored before the comparison, because Replay reads it afterwards to choose how long to wait.
    played_ = played;
    const std::string wanted = FormatMove(move);
    if (!played) return "move not played: " + wanted + " (the capybara was not picked up)";
    // A tap's text says nothing of whether it runs; a turn's does.
    const bool same = played->character == move.character && played->IsTurn() == move.IsTurn() &&
                      (!move.IsTurn() || (played->facing == move.facing && played->runs == move.runs));
    if (!same) return "move not played: " + wanted + ", the game made " + FormatMove(*played);
    return {};
}

std::string SimDriver::Replay(const std::string& file) {
    std::ifstream in(file);
    if (!in) return "cannot read " + file;
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    // The whole text is parsed before the first move, so a malformed file plays nothing.
    const std::optional<std::vector<Move>> moves = ParseReplay(text.str(), &error);
    if (!moves) return file + ": " + error;
    for (size_t k = 0; k < moves->size(); ++k) {
        if (std::string err = Play((*moves)[k]); !err.empty()) return file + ": move " + std::to_string(k + 1) + ": " + err;
        // A run crosses the screen in at most 1.6 s; a turn that stays needs no wait.
        Frames(played_ && played_->runs ? 96 : 6);
    }
    return {};
}

std::string SimDriver::Click(const std::string& target) {
    if (!hooks_.clickPoint) return "click is not available";
    auto point = hooks_.clickPoint(target);
    if (!point) return "nothing to click at " + target;
    PressAndRelease(*point);
    return {};
}

nlohmann::json SimDriver::State() {
    nlohmann::json s;
    s["frame"] = engine_.time().frameCount();
    s["time"] = engine_.time().time();
    Scene* scene = engine_.scenes().activeScene();
    s["scene"] = scene && scene->buildIndex() >= 0 ? scene->name() : "";
    // Sections run in the order they were added, once for each call. A key added twice, or one
    // equal to a built-in key such as "frame", overwrites the earlier value.
    for (auto& [key, section] : sections_) {
        nlohmann::json value = section();
        if (!value.is_null()) s[key] = std::move(value);
    }
    return s;
}

} // namespace capy::sim
