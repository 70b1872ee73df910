// The headless script's commands: one row each, with the check of its words and its action.
#include <cmath>

#include "app/SimDriver.h"
#include "platform/Platform.h"

namespace capy::sim {

namespace {

using Args = std::vector<std::string>;

constexpr const char* KV_USAGE = "kv set KEY int|float|text VALUE, or kv del KEY";

// An empty string means success throughout this table. The message is an ordinary argument, so
// callers build it even when `ok` holds, and its expression must be valid in both cases.
std::string Expect(bool ok, const std::string& message) { return ok ? std::string{} : message; }

// Only for words their verb's check has taken.
float Number(const std::string& s) { return *ParseFloat(s); }
// Dereferences without looking: a word that is not an int32 leaves an empty optional, which is
// undefined behaviour to read. A verb that uses it needs a check at least as strict as ParseInt32.
int Int(const std::string& s) { return *ParseInt32(s); }

// The row lets through two to four words for both forms, so the count each form needs is settled
// here: exactly two for `del`, four for `set`. `kv set K int` has three and gets the usage line.
std::string CheckKv(const Command& c) {
    const Args& a = c.args;
    if (a.size() == 2 && a[0] == "del") return {};
    if (a.size() < 4 || a[0] != "set") return std::string("usage: ") + KV_USAGE;
    // A value the store's type cannot hold is refused rather than wrapped or made infinite.
    if (a[2] == "int") {
        // Two parses give two reasons: `abc` fails the first and is no integer, 2147483648 fails
        // only the second and is out of range.
        if (!ParseInt(a[3])) return "not an integer: " + a[3];
        return Expect(ParseInt32(a[3]).has_value(), "out of range for an int (-2147483648 to 2147483647): " + a[3]);
    }
    if (a[2] == "float") {
        if (!ParseNumber(a[3])) return "not a number: " + a[3];
        return Expect(ParseFloat(a[3]).has_value(), "out of range for a float: " + a[3]);
    }
    if (a[2] == "text") return {};
    return "unknown value kind: " + a[2];
}

std::string CheckFrames(const Command& c) {
    auto n = ParseInt(c.args[0]);
    return Expect(n && *n >= 0 && *n <= 10'000'000, "not a frame count: " + c.args[0]);
}

// The action rounds up to whole frames at 60 to the second: 0.51 gives 30.6, so 31 frames. The
// upper bound of 100,000 seconds comes to 6,000,000 frames, inside what CheckFrames allows.
std::string CheckAdvance(const Command& c) {
    auto s = ParseNumber(c.args[0]);
    return Expect(s && *s >= 0 && *s <= 100'000, "not a duration: " + c.args[0]);
}

std::string CheckPoint(const Command& c) {
    for (const std::string& a : c.args)
        if (!ParseFloat(a)) return "not a number: " + a;
    return {};
}

// Tests the word's form alone; how many capybaras the board has is not considered here.
std::string CheckIndex(const std::string& word) {
    auto i = ParseInt32(word);
    return Expect(i && *i >= 0, "not a capybara index: " + word);
}

std::string CheckTap(const Command& c) { return CheckIndex(c.args[0]); }

// ParseMove reads one line, so the words are put back together with single spaces: `turn`, `2`,
// `60` become `turn 2 60`.
std::string JoinArgs(const Args& args) {
    std::string line;
    for (const std::string& a : args) line += (line.empty() ? "" : " ") + a;
    return line;
}

// Parses the same joined line the action parses again, so the action may dereference ParseMove's
// result without a test.
std::string CheckPlay(const Command& c) {
    std::string error;
    return ParseMove(JoinArgs(c.args), &error) ? std::string{} : error;
}

// The words are positional, so a way round needs a frame count before it: `drag 2 60 cw` is
// refused because `cw` is read as the frame count.
std::string CheckDrag(const Command& c) {
    const Args& a = c.args;
    if (std::string err = CheckIndex(a[0]); !err.empty()) return err;
    if (!ParseFloat(a[1])) return "not an angle: " + a[1];
    if (a.size() == 4 && a[3] != "ccw" && a[3] != "cw") return "not a way round: " + a[3];
    if (a.size() >= 3) {
        auto f = ParseInt(a[2]);
        if (!f || *f < 1 || *f > 100'000) return "not a frame count: " + a[2];
    }
    return {};
}

std::string CheckNetwork(const Command& c) {
    return Expect(c.args[0] == "on" || c.args[0] == "off", "usage: network on|off");
}

std::string CheckChoose(const Command& c) {
    auto i = ParseInt(c.args[1]);
    return Expect(i && *i >= 0 && *i <= 10'000, "not an option index: " + c.args[1]);
}

// Joins the two sides as `800x600` for ParseSize. The parsed numbers are dropped and the action
// reads the words again, so its Int() calls depend on this check.
std::string CheckResize(const Command& c) {
    int w = 0, h = 0;
    if (!ParseSize(c.args[0] + "x" + c.args[1], w, h, 16))
        return "not a screen size (16 to 16384 pixels a side): " + c.args[0] + " " + c.args[1];
    Rect safe;
    // The message is built even when only two words came, hence back(): args[2] would then be out
    // of bounds.
    return Expect(c.args.size() == 2 || ParseRect(c.args[2], safe), "not a safe area X,Y,W,H: " + c.args.back());
}

} // namespace

const std::vector<SimDriver::Verb>& SimDriver::Verbs() {
    // A pointer command places one raw event and runs one frame; the `w` forms are in world units.
    static constexpr auto POINTER = [](SimDriver& d, const Command& c) -> std::string {
        const std::string& v = c.verb;
        Vec2 p{Number(c.args[0]), Number(c.args[1])};
        // None of press, move and release ends in `w`, so the last letter alone tells the world
        // forms apart.
        if (v.back() == 'w') {
            if (!d.hooks_.worldToScreen) return "world positions need a camera, and there is none yet";
            auto screen = d.hooks_.worldToScreen(p);
            if (!screen) return "no active camera to place a world position";
            p = *screen;
        }
        // Strips the suffix so one action serves six rows: `pressw` becomes `press`. What is
        // neither press nor move falls to the release.
        const std::string kind = v.back() == 'w' ? v.substr(0, v.size() - 1) : v;
        if (kind == "press") d.engine_.input().QueuePointerDown(p);
        else if (kind == "move") d.engine_.input().QueuePointerMove(p);
        else d.engine_.input().QueuePointerUp(p);
        d.engine_.Frame();
        return {};
    };

    // Built on the first call and kept, so the returned reference stays good. A row's check must
    // accept no word its action cannot parse, as the actions convert without testing.
    static const std::vector<Verb> verbs = {
        {"kv", KV_USAGE, 2, 4, CheckKv,
         [](SimDriver&, const Command& c) -> std::string {
             const Args& a = c.args;
             KeyValueStore& store = Platform::Store();
             // The last branch can take everything left as text because CheckKv has refused other
             // kinds.
             if (a[0] == "del") store.DeleteKey(a[1]);
             else if (a[2] == "int") store.SetInt(a[1], Int(a[3]));
             else if (a[2] == "float") store.SetFloat(a[1], Number(a[3]));
             else store.SetString(a[1], a[3]);
             return {};
         }},
        {"start", "start", 0, 0, nullptr,
         [](SimDriver& d, const Command&) -> std::string {
             if (d.started_) return "the game has already been started";
             if (!d.hooks_.start || !d.hooks_.start()) return "the first scene cannot be opened";
             // Set only once the hook has succeeded, so a failed start can be tried again.
             d.started_ = true;
             return {};
         }},
        {"frames", "frames N", 1, 1, CheckFrames,
         [](SimDriver& d, const Command& c) -> std::string {
             d.Frames(*ParseInt(c.args[0]));
             return {};
         }},
        {"advance", "advance SECONDS", 1, 1, CheckAdvance,
         [](SimDriver& d, const Command& c) -> std::string {
             // As many whole frames as cover the duration.
             d.Frames(static_cast<long long>(std::ceil(*ParseNumber(c.args[0]) * 60.0 - 1e-9)));
             return {};
         }},
        {"press", "press X Y", 2, 2, CheckPoint, POINTER},
        {"move", "move X Y", 2, 2, CheckPoint, POINTER},
        {"release", "release X Y", 2, 2, CheckPoint, POINTER},
        {"pressw", "pressw X Y", 2, 2, CheckPoint, POINTER},
        {"movew", "movew X Y", 2, 2, CheckPoint, POINTER},
        {"releasew", "releasew X Y", 2, 2, CheckPoint, POINTER},
        {"tap", "tap I", 1, 1, CheckTap, [](SimDriver& d, const Command& c) { return d.Tap(Int(c.args[0])); }},
        {"drag", "drag I DEG [FRAMES] [ccw|cw]", 2, 4, CheckDrag,
         [](SimDriver& d, const Command& c) {
             const Args& a = c.args;
             const int frames = a.size() >= 3 ? Int(a[2]) : DEFAULT_DRAG_FRAMES;
             // Zero says that no way was named; otherwise the signs are those of the board's
             // turns, 1 counter-clockwise and -1 clockwise.
             const int way = a.size() == 4 ? (a[3] == "ccw" ? 1 : -1) : 0;
             return d.Drag(Int(a[0]), Number(a[1]), frames, way);
         }},
        {"play", "play tap I | play turn I DEG [cw|ccw] [runs]", 2, 5, CheckPlay,
         [](SimDriver& d, const Command& c) { return d.Play(*ParseMove(JoinArgs(c.args))); }},
        {"replay", "replay FILE", 1, 1, nullptr, [](SimDriver& d, const Command& c) { return d.Replay(c.args[0]); }},
        {"click", "click PATH|Class.Handler", 1, 1, nullptr,
         [](SimDriver& d, const Command& c) { return d.Click(c.args[0]); }},
        {"type", "type PATH TEXT", 2, 2, nullptr,
         [](SimDriver& d, const Command& c) -> std::string {
             if (!d.hooks_.typeText) return "type is not available";
             // A refusal returns before the frame, so a failed command does not advance the game.
             if (std::string err = d.hooks_.typeText(c.args[0], c.args[1]); !err.empty()) return err;
             d.engine_.Frame();
             return {};
         }},
        {"choose", "choose PATH|Class.field INDEX", 2, 2, CheckChoose,
         [](SimDriver& d, const Command& c) -> std::string {
             if (!d.hooks_.chooseOption) return "choose is not available";
             if (std::string err = d.hooks_.chooseOption(c.args[0], Int(c.args[1])); !err.empty()) return err;
             d.engine_.Frame();
             return {};
         }},
        {"network", "network on|off", 1, 1, CheckNetwork,
         [](SimDriver& d, const Command& c) -> std::string {
             if (!d.hooks_.setNetwork) return "network control is not available";
             d.hooks_.setNetwork(c.args[0] == "on");
             return {};
         }},
        {"resize", "resize W H [X,Y,W,H]", 2, 3, CheckResize,
         [](SimDriver& d, const Command& c) -> std::string {
             if (!d.hooks_.resize) return "resize is not available";
             Rect safe;
             // The result can be ignored because CheckResize has parsed the same word. Without a
             // third word the hook gets the default Rect.
             if (c.args.size() == 3) ParseRect(c.args[2], safe);
             d.hooks_.resize(Int(c.args[0]), Int(c.args[1]), safe);
             d.engine_.Frame();
             return {};
         }},
        {"state", "state", 0, 0, nullptr,
         [](SimDriver& d, const Command&) -> std::string {
             d.Print(d.State());
             return {};
         }},
        {"inspect", "inspect PATH", 1, 1, nullptr,
         [](SimDriver& d, const Command& c) -> std::string {
             if (!d.hooks_.inspect) return "inspect is not available";
             auto result = d.hooks_.inspect(c.args[0]);
             if (!result) return "no object at " + c.args[0];
             d.Print(*result);
             return {};
         }},
        {"screenshot", "screenshot FILE", 1, 1, nullptr,
         [](SimDriver& d, const Command& c) -> std::string {
             if (!d.hooks_.screenshot) return "screenshots are not available";
             return d.hooks_.screenshot(c.args[0]);
         }},
    };
    return verbs;
}

} // namespace capy::sim
