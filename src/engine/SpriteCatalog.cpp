/*
 * Reads a sprite's size, pivot and border by searching the text of the SVG's root tag, without a
 * full XML parse. Get answers from one shared cache; on a miss it reads the resource, has Parse
 * extract the facts and stores them. A missing file is cached as not found too, so one added later
 * is seen only after ClearCache.
 */
#include "engine/SpriteCatalog.h"

#include <cstdlib>
#include <sstream>

#include "engine/ResourcePaths.h"

namespace capy {

namespace {
// The value of attribute `name` on the first <svg ...> element, or empty.
std::string RootAttribute(const std::string& svg, const std::string& name) {
    const std::size_t open = svg.find("<svg");
    if (open == std::string::npos) return {};
    const std::size_t close = svg.find('>', open);
    const std::string tag = svg.substr(open, close == std::string::npos ? std::string::npos : close - open);
    std::size_t at = 0;
    while ((at = tag.find(name, at)) != std::string::npos) {
        // The name must follow white space, so a search for "width" passes over "stroke-width" and
        // goes on behind it.
        const bool boundary =
            at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t' || tag[at - 1] == '\r');
        std::size_t eq = at + name.size();
        while (eq < tag.size() && tag[eq] == ' ') ++eq;
        if (boundary && eq < tag.size() && tag[eq] == '=') {
            std::size_t q = eq + 1;
            while (q < tag.size() && tag[q] == ' ') ++q;
            if (q < tag.size() && (tag[q] == '"' || tag[q] == '\'')) {
                const char quote = tag[q];
                const std::size_t end = tag.find(quote, q + 1);
                if (end != std::string::npos) return tag.substr(q + 1, end - q - 1);
            }
        }
        at += name.size();
    }
    return {};
}

// Commas count as spaces and reading stops at the first thing that is not a number, so callers
// check how many came back: "0 0 64,32" gives four.
std::vector<float> Numbers(const std::string& text) {
    std::vector<float> out;
    std::string cleaned = text;
    for (char& c : cleaned)
        if (c == ',') c = ' ';
    std::istringstream in(cleaned);
    float v;
    while (in >> v) out.push_back(v);
    return out;
}
} // namespace

SpriteInfo SpriteCatalog::Parse(const std::string& svg) {
    SpriteInfo info;
    if (svg.find("<svg") == std::string::npos) return info;
    info.found = true;
    const std::string w = RootAttribute(svg, "width"), h = RootAttribute(svg, "height");
    // strtof ignores a trailing unit, so "64px" reads as 64. Text without a leading number gives 0
    // and leads to the viewBox below.
    if (!w.empty() && !h.empty()) info.size = {std::strtof(w.c_str(), nullptr), std::strtof(h.c_str(), nullptr)};
    if (info.size.x <= 0 || info.size.y <= 0) {
        auto box = Numbers(RootAttribute(svg, "viewBox"));
        // The third and fourth numbers are width and height; the first two are the box's origin.
        if (box.size() == 4) info.size = {box[2], box[3]};
    }
    // A missing value or a wrong count leaves the default in place.
    if (auto p = Numbers(RootAttribute(svg, "data-pivot")); p.size() == 2) info.pivot = {p[0], p[1]};
    if (auto b = Numbers(RootAttribute(svg, "data-border")); b.size() == 4) info.border = {b[0], b[1], b[2], b[3]};
    return info;
}

std::unordered_map<std::string, SpriteInfo>& SpriteCatalog::Cache() {
    static std::unordered_map<std::string, SpriteInfo> cache;
    return cache;
}

const SpriteInfo& SpriteCatalog::Get(const std::string& path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    SpriteInfo info;
    if (auto text = ResourcePaths::ReadText(path, ".svg")) info = Parse(*text);
    // References into an unordered_map survive later insertions, so the result holds until
    // ClearCache.
    return cache.emplace(path, info).first->second;
}

void SpriteCatalog::ClearCache() { Cache().clear(); }

} // namespace capy
