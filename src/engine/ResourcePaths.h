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
    /// The resource folder and the generated one: those installed beside the program
    /// (bin/../share/capy) when it runs from an installation, else the sources' and the build's.
    static std::vector<std::filesystem::path> DefaultRoots();
    /// Replaces the roots (defaults: DefaultRoots).
    static void SetRoots(std::vector<std::filesystem::path> roots);
    static const std::vector<std::filesystem::path>& Roots();
    /// The file for a resource path and extension ("Gameplay/Cell", ".json"), searched root by
    /// root; nothing when absent or when the path tries to leave the roots.
    static std::optional<std::filesystem::path> Resolve(const std::string& path, const std::string& extension);
    /// Whole file text of a resolved resource, or nothing.
    static std::optional<std::string> ReadText(const std::string& path, const std::string& extension);
};

} // namespace capy
