#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

// The game's resource store seen through a temporary folder of links, in which a test replaces
// single files (a level, a template) without touching the real store. Pass args() to capy-sim.
class ResourceOverlay {
public:
    ResourceOverlay() {
        dir_ = std::filesystem::temp_directory_path() /
               ("capy-res-" + std::to_string(::getpid()) + "-" + std::to_string(Counter()++));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        LinkEntries(CAPY_RESOURCES_DIR, dir_);
    }
    ~ResourceOverlay() { std::filesystem::remove_all(dir_); }
    ResourceOverlay(const ResourceOverlay&) = delete;
    ResourceOverlay& operator=(const ResourceOverlay&) = delete;

    /// Writes `text` at `relative` ("Levels/1.json"), replacing the linked file.
    void Write(const std::string& relative, const std::string& text) {
        const std::filesystem::path target = dir_ / relative;
        Materialise(target.parent_path());
        std::filesystem::remove(target);
        std::ofstream(target) << text;
    }
    /// Takes `relative` out of the store seen through the overlay.
    void Remove(const std::string& relative) {
        const std::filesystem::path target = dir_ / relative;
        Materialise(target.parent_path());
        std::filesystem::remove(target);
    }
    void WriteJson(const std::string& relative, const nlohmann::json& j) { Write(relative, j.dump(1)); }
    /// The real store's JSON file at `relative`.
    static nlohmann::json ReadReal(const std::string& relative) {
        std::ifstream in(std::filesystem::path(CAPY_RESOURCES_DIR) / relative);
        return nlohmann::json::parse(in);
    }

    std::string args() const { return "--resources " + dir_.string(); }

private:
    static int& Counter() {
        static int c = 0;
        return c;
    }
    static void LinkEntries(const std::filesystem::path& from, const std::filesystem::path& to) {
        for (const auto& e : std::filesystem::directory_iterator(from))
            std::filesystem::create_symlink(e.path(), to / e.path().filename());
    }
    // Turns a linked folder (and the linked folders above it) into a real folder of links.
    void Materialise(const std::filesystem::path& folder) {
        if (folder == dir_) return;
        Materialise(folder.parent_path());
        if (!std::filesystem::is_symlink(folder)) return;
        const std::filesystem::path real = std::filesystem::read_symlink(folder);
        std::filesystem::remove(folder);
        std::filesystem::create_directory(folder);
        LinkEntries(real, folder);
    }

    std::filesystem::path dir_;
};
