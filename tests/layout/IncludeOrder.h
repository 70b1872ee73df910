#pragma once
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace capy::test {

/// The layers of src/, lowest first: a file may include only its own layer and those before it.
/// A layer is a folder path; a file belongs to the longest layer its path starts with, so
/// engine/backend stands apart from the rest of engine.
using LayerOrder = std::vector<std::string>;

/// A system header only some layers may include (the libraries the engine adapts).
struct HeaderRule {
    std::string prefix;              // matched against the text between < and >
    std::vector<std::string> layers; // the layers allowed to include it
};

struct IncludeViolation {
    std::string file; // relative to the source root
    int line = 0;
    std::string include; // as written, with its brackets or quotes
    std::string why;
};

/// The layer of `path` (relative to the source root, '/'-separated), or "" when none holds it.
inline std::string LayerOf(const std::string& path, const LayerOrder& order) {
    std::string best;
    for (const std::string& layer : order)
        if (path.compare(0, layer.size() + 1, layer + "/") == 0 && layer.size() > best.size()) best = layer;
    return best;
}

inline int RankOf(const std::string& layer, const LayerOrder& order) {
    const auto it = std::find(order.begin(), order.end(), layer);
    return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

/// Every #include under `root` (.h and .cpp files) that runs up `order`, names a folder outside
/// it, or pulls in a system header its layer may not use. Quoted includes resolve against the
/// including file's folder when the file exists there, otherwise against `root`.
inline std::vector<IncludeViolation> CheckIncludes(const std::filesystem::path& root, const LayerOrder& order,
                                                   const std::vector<HeaderRule>& headers = {}) {
    namespace fs = std::filesystem;
    static const std::regex includeLine(R"(^\s*#\s*include\s*(["<])([^">]+)[">])");
    std::vector<IncludeViolation> out;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());

    for (const fs::path& path : files) {
        const std::string file = path.lexically_relative(root).generic_string();
        const std::string layer = LayerOf(file, order);
        if (layer.empty()) {
            out.push_back({file, 0, "", "its folder has no place in the layer order"});
            continue;
        }
        std::ifstream in(path);
        std::string text;
        for (int number = 1; std::getline(in, text); ++number) {
            std::smatch m;
            if (!std::regex_search(text, m, includeLine)) continue;
            const bool quoted = m[1] == "\"";
            const std::string name = m[2];
            const std::string written = quoted ? "\"" + name + "\"" : "<" + name + ">";
            if (!quoted) {
                for (const HeaderRule& rule : headers) {
                    if (name.compare(0, rule.prefix.size(), rule.prefix) != 0) continue;
                    if (std::find(rule.layers.begin(), rule.layers.end(), layer) != rule.layers.end()) continue;
                    std::string allowed;
                    for (const std::string& l : rule.layers) allowed += (allowed.empty() ? "" : ", ") + l;
                    out.push_back({file, number, written, "only " + allowed + " may include it"});
                }
                continue;
            }
            const fs::path beside = path.parent_path() / name;
            const std::string target = (fs::exists(beside) ? beside.lexically_relative(root) : fs::path(name))
                                           .lexically_normal()
                                           .generic_string();
            const std::string targetLayer = LayerOf(target, order);
            if (targetLayer.empty()) {
                out.push_back({file, number, written, "names a folder outside the layer order"});
            } else if (RankOf(targetLayer, order) > RankOf(layer, order)) {
                out.push_back(
                    {file, number, written, "runs up the order: " + layer + " may not include " + targetLayer});
            }
        }
    }
    return out;
}

} // namespace capy::test
