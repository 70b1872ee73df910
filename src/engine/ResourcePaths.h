#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace capy {

/// Where the resource store lives on disk: the resource folder first, then the folder of
/// files generated at build time (sounds). Process-wide; set once at start-up.
class ResourcePaths {
public:
    /// Replaces the roots (defaults: the source resources folder and the build's generated folder).
    static void SetRoots(std::vector<std::filesystem::path> roots);
    static const std::vector<std::filesystem::path>& Roots();
    /// The file for a resource path and extension ("Gameplay/Cell", ".json"), searched root by
    /// root; nothing when absent or when the path tries to leave the roots.
    static std::optional<std::filesystem::path> Resolve(const std::string& path, const std::string& extension);
    /// Whole file text of a resolved resource, or nothing.
    static std::optional<std::string> ReadText(const std::string& path, const std::string& extension);
};

} // namespace capy
