#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ResourceOverlay.h"
#include "SimRun.h"

// What the level-flow scenarios share: the game started straight in its game scene on a
// reference screen, levels written for a test, the home screen's Play, and reading the answers.
namespace sim {

using nlohmann::json;

inline json Cell(int x, int y) { return {{"idX", x}, {"idY", y}}; }

struct Capy {
    std::string id;
    int sx, sy, ex, ey;
    bool locked = false, lockDirection = false, key = false;
    int linked = 0;
};

/// A level asset of the stored layout.
inline json Level(int width, int height, bool centerHighest, const std::vector<Capy>& capybaras,
                  const std::vector<std::pair<int, int>>& stones = {}) {
    json chars = json::array();
    for (const Capy& c : capybaras)
        chars.push_back({{"id", c.id},
                         {"startCell", Cell(c.sx, c.sy)},
                         {"endCell", Cell(c.ex, c.ey)},
                         {"isLockDirection", c.lockDirection},
                         {"hasLocked", c.locked},
                         {"hasKey", c.key},
                         {"idLinked", 0},
                         {"characterLinked", c.linked}});
    json stoneList = json::array();
    for (auto [x, y] : stones) stoneList.push_back({{"cell", Cell(x, y)}});
    return {{"levelData",
             {{"width", width},
              {"height", height},
              {"isCenterHighest", centerHighest},
              {"lockedCells", json::array()},
              {"stoneDatas", stoneList},
              {"characterDatas", chars}}}};
}

/// A store, a resource overlay for the test's own levels, and the common options.
struct Game {
    TempStore store;
    ResourceOverlay resources;
    std::string args() const { return store.args() + " " + resources.args() + " --scene game"; }
    SimRun Run(const std::string& script) const { return SimRun::Run(script, args()); }
};

/// Script lines that open the game at `level` and, past level 1, press Play on the home screen
/// and wait out the fade.
inline std::string OpenAt(int level) {
    std::string s = "kv set bestLevel int " + std::to_string(level) + "\nstart\nadvance 1\n";
    if (level > 1) s += "click MainMenu.PressedPlayBtn\nadvance 2\n";
    return s;
}

/// The answers of `state`, in order.
inline std::vector<json> States(const SimRun& run) {
    std::vector<json> out;
    for (const json& line : run.lines)
        if (line.is_object() && line.contains("frame")) out.push_back(line);
    return out;
}

/// The answers of `inspect`, in order.
inline std::vector<json> Inspections(const SimRun& run) {
    std::vector<json> out;
    for (const json& line : run.lines)
        if (line.is_object() && line.contains("path")) out.push_back(line);
    return out;
}

inline bool Has(const json& list, const std::string& name) {
    for (const json& e : list)
        if (e == name || (e.is_object() && e.value("name", "") == name)) return true;
    return false;
}

inline const char* BLOCK_UI = "GameCanvas/Canvas/Screens/IngameMenu/BlockUI";

} // namespace sim
