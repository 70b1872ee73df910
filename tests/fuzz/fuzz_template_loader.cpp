// Any text as a template and as a scene, built with the engine's components: refused with a
// message or built, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/Engine.h"
#include "engine/ResourcePaths.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

namespace {

// Set up once per process and shared by all inputs, so state left by one input has to be cleared
// before the next.
struct Bench {
    std::filesystem::path root;
    capy::Engine engine;
    Bench() {
        // The process id keeps parallel fuzzing processes from overwriting each other's input
        // file.
        root = std::filesystem::temp_directory_path() / ("capy-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Fuzz");
        capy::ResourcePaths::SetRoots({root});
        engine.Service<capy::Resources>().SetErrorSink([](const std::string&) {});
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Bench bench;
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before the loader opens it.
    std::ofstream(bench.root / "Fuzz" / "Input.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    capy::Resources& resources = bench.engine.Service<capy::Resources>();
    // Each input reuses the same path, so a cached template would hide the new bytes.
    resources.ClearCache();
    std::unique_ptr<capy::GameObject> made = resources.InstantiateDetached("Fuzz/Input");
    // A refusal without a message counts as a failure, just like a crash.
    if (!made && resources.LastError().empty()) std::abort();
    made.reset();
    capy::Scene scene("Fuzz", -1);
    if (!resources.BuildScene("Fuzz/Input", scene) && resources.LastError().empty()) std::abort();
    return 0;
}
