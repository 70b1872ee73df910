/*
 * Checks a typed export name and writes text under it. The bytes first go to a temporary file in
 * the same folder, which is then renamed onto the target, and a failure comes back as a message in
 * the result.
 */
#include "editor/ExportFolder.h"

#include <fstream>
#include <system_error>

namespace capy {

namespace {

constexpr const char* EXTENSION = ".json";

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

std::string ExportFolder::StemOf(const std::string& name) {
    // Takes off one ending only: a.json.json gives a.json, which CheckName then refuses for its
    // dot.
    return EndsWith(name, EXTENSION) ? name.substr(0, name.size() - std::char_traits<char>::length(EXTENSION)) : name;
}

std::string ExportFolder::CheckName(const std::string& name) {
    const std::string stem = StemOf(name);
    // The tests apply to the stem, so the ending does not count towards the length and .json alone
    // is an empty name.
    if (stem.empty()) return "Type a file name to export to";
    if (stem.size() > MAX_NAME_LENGTH) return "The file name is longer than 64 characters";
    for (char ch : stem) {
        const bool ok =
            (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '-' || ch == '_';
        if (!ok) return "A file name may hold only letters, digits, - and _";
    }
    return {};
}

ExportFolder::WriteResult ExportFolder::Write(const std::string& name, const std::string& text) const {
    if (std::string why = CheckName(name); !why.empty()) return {{}, why};
    if (folder.empty()) return {{}, "No export folder is set"};
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return {{}, "Cannot make the export folder " + folder.string() + ": " + ec.message()};
    const std::filesystem::path file = folder / (StemOf(name) + EXTENSION);
    const std::filesystem::path temporary = folder / (StemOf(name) + EXTENSION + ".tmp");
    {
        // The inner block closes the stream before the rename, which some platforms refuse for an
        // open file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        // After the flush, errors from buffered writes show here, while the older export is still
        // untouched.
        if (!out) {
            std::filesystem::remove(temporary, ec);
            return {{}, "Cannot write " + temporary.string()};
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return {{}, "Cannot write " + file.string()};
    }
    return {file, {}};
}

} // namespace capy
