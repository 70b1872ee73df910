// Any text as a level asset and as the level info table: refused or read, never a crash, and a
// refusal always says something, in bounded output.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "board/LevelLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const capy::LevelAssetResult level = capy::ParseLevelAsset(text, "Levels/1.json");
    if (level.Ok() == !level.errors.empty() || level.errors.size() > capy::LEVEL_MAX_MESSAGES + 1) std::abort();
    if (level.Ok()) {
        // What the loader accepts, it writes back in a form it accepts again.
        if (!capy::ParseLevelAsset(capy::LevelAssetToJson(*level.asset), "again.json").Ok()) std::abort();
    }
    (void)capy::ReadLevelAsset(text, "Levels/1.json");
    const capy::LevelInfoTableResult table = capy::ParseLevelInfoTable(text, "LevelInfoTable.json");
    if (table.Ok() == !table.errors.empty() || table.errors.size() > capy::LEVEL_MAX_MESSAGES + 1) std::abort();
    return 0;
}
