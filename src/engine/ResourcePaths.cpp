/*
 * Turns a resource name plus extension into a file on disk by trying an ordered list of root
 * folders, then optionally reads it whole. Lookups share one process-wide root list, filled with
 * the defaults on first use and replaceable at any time. Names are vetted before the disk is
 * touched, and a refused name gives the same empty result as an absent file.
 */
#include "engine/ResourcePaths.h"

#include <fstream>
#include <sstream>

namespace capy {

namespace {
std::vector<std::filesystem::path>& RootList() {
    static std::vector<std::filesystem::path> roots = ResourcePaths::DefaultRoots();
    return roots;
}

// Resource paths are plain names joined by '/': no absolute paths, no "..", no backslashes.
bool IsSafe(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    std::size_t start = 0;
    // The bound includes size() so that a trailing slash is caught: for "a/", start becomes 2, the
    // last part is empty and the path is refused.
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}
} // namespace

std::vector<std::filesystem::path> ResourcePaths::DefaultRoots() {
#ifdef CAPY_INSTALLED_DATA
    // An installed program's data lies beside it, wherever the package was unpacked.
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const std::filesystem::path data = program.parent_path() / CAPY_INSTALLED_DATA;
        // Only the resources folder is tested; without it the compiled-in folders are used.
        if (std::filesystem::is_directory(data / "resources", ec)) return {data / "resources", data / "generated"};
    }
#endif
    return {CAPY_RESOURCES_DIR, CAPY_GENERATED_DIR};
}

void ResourcePaths::SetRoots(std::vector<std::filesystem::path> roots) { RootList() = std::move(roots); }

const std::vector<std::filesystem::path>& ResourcePaths::Roots() { return RootList(); }

std::optional<std::filesystem::path> ResourcePaths::Resolve(const std::string& path, const std::string& extension) {
    if (!IsSafe(path)) return std::nullopt;
    for (const auto& root : RootList()) {
        std::filesystem::path file = root / (path + extension);
        std::error_code ec;
        // With the error code, a failed check doesn't throw and the search moves to the next root.
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

std::optional<std::string> ResourcePaths::ReadText(const std::string& path, const std::string& extension) {
    auto file = Resolve(path, extension);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    // An empty file inserts nothing, so the result is an empty string, not nullopt.
    ss << in.rdbuf();
    return ss.str();
}

} // namespace capy
