#include "app/SimDriver.h"

#include <cmath>

#include "platform/Platform.h"

namespace capy::sim {

SimDriver::SimDriver(Engine& engine, std::ostream& out) : engine_(engine), out_(out) {}

void SimDriver::AddStateSection(const std::string& key, std::function<nlohmann::json()> section) {
    sections_.emplace_back(key, std::move(section));
}

void SimDriver::Error(const std::string& message, int line) {
    out_ << nlohmann::json{{"error", message}, {"line", line}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out_.flush();
}

bool SimDriver::RunLine(const std::string& text, int lineNumber) {
    ParseResult parsed = ParseLine(text, lineNumber);
    if (!parsed.error.empty()) {
        Error(parsed.error, lineNumber);
        return false;
    }
    if (!parsed.command) return true;
    if (std::string err = Execute(*parsed.command); !err.empty()) {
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
    float sweep = std::fmod(degrees - from, 360.0f);
    if (sweep > 180) sweep -= 360;
    if (sweep <= -180) sweep += 360;
    // A named way round overrides the shorter one (a turn of more than half a circle).
    if (way > 0 && sweep < 0) sweep += 360;
    if (way < 0 && sweep > 0) sweep -= 360;
    auto at = [&](float angle) { return hooks_.worldToScreen(grip->start + Mathf::Direction(angle) * radius); };

    auto press = hooks_.worldToScreen(grip->body);
    if (!press) return "no active camera to place the capybara";
    engine_.input().QueuePointerDown(*press);
    engine_.Frame();
    Vec2 last = *press;
    for (int k = 1; k <= frames; ++k) {
        if (auto p = at(from + sweep * static_cast<float>(k) / static_cast<float>(frames))) last = *p;
        engine_.input().QueuePointerMove(last);
        engine_.Frame();
    }
    engine_.input().QueuePointerUp(last);
    engine_.Frame();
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
    for (auto& [key, section] : sections_) {
        nlohmann::json value = section();
        if (!value.is_null()) s[key] = std::move(value);
    }
    return s;
}

std::string SimDriver::Execute(const Command& c) {
    const auto& a = c.args;
    const std::string& v = c.verb;
    auto number = [](const std::string& s) { return static_cast<float>(*ParseNumber(s)); };

    if (v == "kv") {
        KeyValueStore& store = Platform::Store();
        if (a[0] == "del") {
            store.DeleteKey(a[1]);
        } else if (a[2] == "int") {
            store.SetInt(a[1], static_cast<int>(*ParseInt(a[3])));
        } else if (a[2] == "float") {
            store.SetFloat(a[1], number(a[3]));
        } else {
            store.SetString(a[1], a[3]);
        }
        return {};
    }
    if (v == "start") {
        if (started_) return "the game has already been started";
        if (!hooks_.start || !hooks_.start()) return "the first scene cannot be opened";
        started_ = true;
        return {};
    }
    if (v == "frames") {
        Frames(*ParseInt(a[0]));
        return {};
    }
    if (v == "advance") {
        // As many whole frames as cover the duration.
        const double seconds = *ParseNumber(a[0]);
        Frames(static_cast<long long>(std::ceil(seconds * 60.0 - 1e-9)));
        return {};
    }
    if (v == "press" || v == "move" || v == "release" || v == "pressw" || v == "movew" || v == "releasew") {
        Vec2 p{number(a[0]), number(a[1])};
        if (v.back() == 'w') {
            if (!hooks_.worldToScreen) return "world positions need a camera, and there is none yet";
            auto screen = hooks_.worldToScreen(p);
            if (!screen) return "no active camera to place a world position";
            p = *screen;
        }
        const std::string kind = v.back() == 'w' ? v.substr(0, v.size() - 1) : v;
        if (kind == "press") engine_.input().QueuePointerDown(p);
        else if (kind == "move") engine_.input().QueuePointerMove(p);
        else engine_.input().QueuePointerUp(p);
        engine_.Frame();
        return {};
    }
    if (v == "tap") return Tap(static_cast<int>(*ParseInt(a[0])));
    if (v == "drag") {
        const int frames = a.size() >= 3 ? static_cast<int>(*ParseInt(a[2])) : DEFAULT_DRAG_FRAMES;
        const int way = a.size() == 4 ? (a[3] == "ccw" ? 1 : -1) : 0;
        return Drag(static_cast<int>(*ParseInt(a[0])), number(a[1]), frames, way);
    }
    if (v == "click") return Click(a[0]);
    if (v == "type") {
        if (!hooks_.typeText) return "type is not available";
        if (std::string err = hooks_.typeText(a[0], a[1]); !err.empty()) return err;
        engine_.Frame();
        return {};
    }
    if (v == "choose") {
        if (!hooks_.chooseOption) return "choose is not available";
        if (std::string err = hooks_.chooseOption(a[0], static_cast<int>(*ParseInt(a[1]))); !err.empty()) return err;
        engine_.Frame();
        return {};
    }
    if (v == "state") {
        out_ << State().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        out_.flush();
        return {};
    }
    if (v == "inspect") {
        if (!hooks_.inspect) return "inspect is not available";
        auto result = hooks_.inspect(a[0]);
        if (!result) return "no object at " + a[0];
        out_ << result->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        out_.flush();
        return {};
    }
    if (v == "screenshot") {
        if (!hooks_.screenshot) return "screenshots are not available";
        if (std::string err = hooks_.screenshot(a[0]); !err.empty()) return err;
        return {};
    }
    if (v == "network") {
        if (!hooks_.setNetwork) return "network control is not available";
        hooks_.setNetwork(a[0] == "on");
        return {};
    }
    return "command not available yet: " + v;
}

} // namespace capy::sim
