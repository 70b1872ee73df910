#pragma once
#include <filesystem>
#include <string>

#include "engine/Engine.h"

namespace capy {

/// Where the level editor writes its exports: one folder chosen by the program that starts the
/// editor (beside the profile database), never a path typed into the editor. A typed name only
/// picks a file directly inside it. Reached as `engine.Service<ExportFolder>()`.
class ExportFolder : public EngineService {
public:
    /// The most characters an export name may have.
    static constexpr std::size_t MAX_NAME_LENGTH = 64;

    /// Empty until the program sets it; an export is refused while it is.
    std::filesystem::path folder;

    /// What Write did: the file written, or why nothing was.
    struct WriteResult {
        std::filesystem::path file;
        std::string error;
        bool Ok() const { return error.empty(); }
    };

    /// Why `name` cannot name an export ("" when it can): 1 to 64 letters, digits, '-' or '_',
    /// optionally followed by ".json". Nothing else gets through, so no name leaves the folder.
    static std::string CheckName(const std::string& name);
    /// `name` without a ".json" ending.
    static std::string StemOf(const std::string& name);

    /// Writes `text` to `folder`/name.json (creating the folder, replacing an older export of
    /// that name through a temporary file, so a failed write leaves the old one whole).
    WriteResult Write(const std::string& name, const std::string& text) const;
};

} // namespace capy
