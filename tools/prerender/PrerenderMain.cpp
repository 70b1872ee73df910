// capy-prerender RESOURCES OUT: every SVG sprite of the resource store rasterised at the
// octaves the web build draws from, as OUT/<path>@<octave>.png.
// capy-prerender --icon SVG SIDE OUT: one square picture (the page's icons) SIDE pixels wide.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/ResourcePaths.h"
#include "engine/SpriteCatalog.h"
#include "engine/backend/sdl/SpritePrerender.h"
#include "engine/backend/web/SpriteOctaves.h"

using namespace capy;
namespace fs = std::filesystem;

namespace {

// The scale comes from the width alone: an SVG 64 wide with SIDE 192 is drawn at 3. The height
// follows the same scale, so the picture is square only if the SVG is.
int Icon(const fs::path& svg, int side, const fs::path& out) {
    std::ifstream in(svg);
    std::stringstream text;
    text << in.rdbuf();
    const SpriteInfo info = SpriteCatalog::Parse(text.str());
    // The width check also protects the division below.
    if (!info.found || side <= 0 || info.size.x <= 0) {
        std::fprintf(stderr, "capy-prerender: %s is no picture with a size\n", svg.string().c_str());
        return 1;
    }
    // The SVG's own folder becomes the root, so its bare file name works as the sprite path.
    ResourcePaths::SetRoots({svg.parent_path()});
    const std::string err =
        backend::PrerenderSprite(svg.stem().string(), info.size, static_cast<float>(side) / info.size.x, out);
    if (!err.empty()) std::fprintf(stderr, "capy-prerender: %s\n", err.c_str());
    return err.empty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "--icon") return Icon(argv[2], std::atoi(argv[3]), argv[4]);
    if (argc != 3) {
        std::fprintf(stderr, "usage: capy-prerender RESOURCES OUT | --icon SVG SIDE OUT\n");
        return 2;
    }
    const fs::path root = argv[1], out = argv[2];
    ResourcePaths::SetRoots({root});
    int written = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".svg") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const SpriteInfo info = SpriteCatalog::Parse(text.str());
        if (!info.found) continue;
        // "ROOT/ui/star.svg" becomes "ui/star", with forward slashes on every platform, the form
        // passed on as the sprite path.
        const std::string path = fs::relative(entry.path(), root).replace_extension().generic_string();
        for (int octave = backend::SpriteOctaves::MIN; octave <= backend::SpriteOctaves::Sharpest(path); ++octave) {
            // Each octave doubles the scale: -1 gives 0.5, 0 gives 1 and 2 gives 4.
            const float scale = std::exp2(static_cast<float>(octave));
            const float side = std::max(info.size.x, info.size.y) * scale;
            // The size limit applies only to enlargements, so a large sprite still gets its 1x
            // picture and the smaller ones.
            if (octave > 0 && side > backend::SpriteOctaves::MAX_SIDE_ABOVE_1X) continue;
            // Below a couple of pixels a picture shows nothing; the smallest one kept serves.
            if (octave > backend::SpriteOctaves::MIN && std::max(info.size.x, info.size.y) * scale < 2) continue;
            const std::string err = backend::PrerenderSprite(path, info.size, scale,
                                                             backend::SpriteOctaves::File(out.string(), path, octave));
            // The first failure ends the run with code 1, and pictures written before it stay in
            // place.
            if (!err.empty()) {
                std::fprintf(stderr, "capy-prerender: %s\n", err.c_str());
                return 1;
            }
            ++written;
        }
    }
    std::printf("capy-prerender: %d pictures in %s\n", written, out.string().c_str());
    return 0;
}
