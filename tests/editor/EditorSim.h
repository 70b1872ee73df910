#pragma once
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../sim/ResourceOverlay.h"
#include "../sim/SimRun.h"
#include "board/HexGeometry.h"

// What the editor scenarios share: capy-sim started in the editor scene with its own store
// (so exports land in the store's folder), script lines that press on cells and capybaras at
// their board positions, and reading the answers.
namespace editor {

using nlohmann::json;

struct Editor {
    TempStore store;
    ResourceOverlay resources;
    std::string args() const { return store.args() + " " + resources.args() + " --scene editor"; }
    SimRun Run(const std::string& script) const { return SimRun::Run("start\nframes 2\n" + script, args()); }
    /// Where ExportLevel writes.
    std::filesystem::path exports() const { return store.dir / "Exports"; }
};

/// A press and release at a world point, on two frames.
inline std::string ClickAt(double x, double y) {
    std::ostringstream s;
    s << "pressw " << x << " " << y << "\nreleasew " << x << " " << y << "\n";
    return s.str();
}

/// A click on cell (x, y) of a board of this shape (the editor uses the board's geometry).
inline std::string ClickCell(const capy::BoardShape& shape, int x, int y) {
    const capy::BoardPoint p = capy::CellLocalPosition(shape, {x, y});
    return ClickAt(p.x, p.y);
}

/// A click on the body of a capybara lying from `start` to `end` (their midpoint).
inline std::string ClickCapybara(const capy::BoardShape& shape, capy::CellData start, capy::CellData end) {
    const capy::BoardPoint a = capy::CellLocalPosition(shape, start), b = capy::CellLocalPosition(shape, end);
    return ClickAt((a.x + b.x) / 2, (a.y + b.y) / 2);
}

/// Lays out an empty board of `width` x `height`.
inline std::string NewBoard(const std::string& width, const std::string& height) {
    return "type LevelDesign.widthInput " + width + "\ntype LevelDesign.heightInput " + height +
           "\nclick LevelDesign.CreateMap\n";
}

inline std::string Load(const std::string& level) {
    return "type LevelDesign.levelInput " + level + "\nclick LevelDesign.LoadLevel\n";
}

/// The `editor` sections of the `state` answers, in order.
inline std::vector<json> States(const SimRun& run) {
    std::vector<json> out;
    for (const json& line : run.lines)
        if (line.is_object() && line.contains("editor")) out.push_back(line["editor"]);
    return out;
}

/// Every developer log line of the run's `state` answers.
inline std::vector<std::string> DeveloperLog(const SimRun& run) {
    std::vector<std::string> out;
    for (const json& line : run.lines)
        if (line.is_object() && line.contains("log"))
            for (const json& l : line["log"]["developer"]) out.push_back(l.get<std::string>());
    return out;
}

/// The run's error lines (a refused script line), joined.
inline std::string Errors(const SimRun& run) {
    std::string out;
    for (const json& line : run.lines)
        if (line.is_object() && line.contains("error")) out += line.dump() + "\n";
    return out;
}

inline const json* CellOf(const json& state, int x, int y) {
    for (const json& c : state["cells"])
        if (c["idX"] == x && c["idY"] == y) return &c;
    return nullptr;
}

} // namespace editor
