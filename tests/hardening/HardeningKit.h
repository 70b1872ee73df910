#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "app/GameSetup.h"
#include "engine/Engine.h"
#include "engine/ResourcePaths.h"
#include "engine/Resources.h"

namespace capy::test {

/// A temp folder, removed at scope end.
struct Scratch {
    std::filesystem::path dir;
    Scratch() {
        static int counter = 0;
        dir = std::filesystem::temp_directory_path() /
              ("capy-hard-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string Write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path file = dir / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file.string();
    }
    std::string Path(const std::string& relative) const { return (dir / relative).string(); }
};

/// An engine whose resource store is a scratch folder in front of the game's own, with every
/// component of the game registered; refusals are collected instead of printed.
struct ResourceBench {
    Scratch scratch;
    Engine engine;
    std::string refusals;
    ResourceBench() {
        ResourcePaths::SetRoots({scratch.dir, CAPY_RESOURCES_DIR, CAPY_GENERATED_DIR});
        Resources& r = resources();
        app::RegisterGameComponents(r.registry());
        r.SetErrorSink([this](const std::string& m) { refusals += m + "\n"; });
    }
    ~ResourceBench() { ResourcePaths::SetRoots({CAPY_RESOURCES_DIR, CAPY_GENERATED_DIR}); }
    Resources& resources() { return engine.Service<Resources>(); }
};

/// `depth` arrays around `inner`: "[[[...inner...]]]".
inline std::string Nested(std::size_t depth, const std::string& inner = "1") {
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

} // namespace capy::test
