// The editor's export: the board as a level record, checked and proven before it is written.
#include "editor/LevelDesign.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "board/HexGeometry.h"
#include "board/LevelLoader.h"
#include "editor/EditorWidgets.h"
#include "editor/ExportFolder.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/DebugLog.h"
#include "engine/Dropdown.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/ObjectPool.h"
#include "engine/Physics2D.h"
#include "engine/Reflect.h"
#include "engine/ResourcePaths.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/Transform.h"
#include "menus/MenuButtons.h"

namespace capy {

using Kind = LevelGD::eTypeElement;
using namespace editor;

// Pieces are read in list order, so a capybara's place in `characters` is the index that links in
// the record refer to. The first piece that cannot be recorded ends the build: the level stays
// empty and the error names the piece by its index. A board without capybaras or stones still
// gives a record.
LevelDesign::BoardRecord LevelDesign::BuildLevelData() const {
    if (colCells.empty()) return {std::nullopt, "There is no board to export"};
    LevelData level;
    level.width = width;
    level.height = height;
    level.isCenterHighest = isCenterHighest;
    for (const LevelGD::Cell* cell : lockedCells_)
        if (cell->isLocked) level.lockedCells.emplace_back(cell->idX, cell->idY);
    for (std::size_t i = 0; i < stones.size(); ++i) {
        const LevelGD::Stone* stone = stones[i];
        if (!stone->isPlaced) return {std::nullopt, "Stone " + std::to_string(i) + " is not placed on the board"};
        level.stoneDatas.emplace_back(CellData{stone->idX, stone->idY});
    }
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const LevelGD::Character* c = characters[i];
        const std::string who = "Capybara " + std::to_string(i);
        // This test must stay ahead of the record built below, which dereferences both cells.
        if (!c->StartCell() || !c->EndCell()) return {std::nullopt, who + " is not placed on the board"};
        // A link is held twice: as a pointer, which follows the capybara, and as a number, which
        // stays put when the list shifts. With capybara 1 linked to 2, removing capybara 0 leaves
        // the number at 2 while the partner now sits at 1, so the export is refused. A null
        // pointer skips the comparison.
        if ((c->HasKey() || c->HasLocked()) && c->charactedLinked) {
            const auto it = std::find(characters.begin(), characters.end(), c->charactedLinked);
            const int now = static_cast<int>(it - characters.begin());
            if (it != characters.end() && now != c->IdCharactedLinked())
                return {std::nullopt, who + " links to " + std::to_string(c->IdCharactedLinked()) +
                                          ", but the capybara it was linked with is now " + std::to_string(now) +
                                          "; link them again"};
        }
        // The last two numbers are the colour of the key or lock, then the partner's index.
        // Character::Init takes them the other way round, and both are plain integers, so a swap
        // would still compile.
        level.characterDatas.emplace_back(c->id, CellData{c->StartCell()->idX, c->StartCell()->idY},
                                          CellData{c->EndCell()->idX, c->EndCell()->idY}, c->IsLockDirection(),
                                          c->HasLocked(), c->HasKey(), c->idLinked, c->IdCharactedLinked());
    }
    return {std::move(level), {}};
}

// The name, the record, the level checks and the solver come in that order, and each refusal shows
// one line and returns before anything is written. The solver therefore sees only records that
// passed the level checks.
void LevelDesign::ExportLevel() {
    Say("");
    const std::string name = InputText(exportInput);
    if (std::string why = ExportFolder::CheckName(name); !why.empty()) return Say(why);
    const BoardRecord record = BuildLevelData();
    if (!record.level) return Say("Not exported: " + record.error);
    const std::string fileName = ExportFolder::StemOf(name) + ".json";
    const std::vector<std::string> problems = ValidateLevelData(*record.level, fileName);
    // The message holds one line, so only the first problem is shown; the next one appears on a
    // later press.
    if (!problems.empty()) return Say("Not exported: " + problems.front());
    const nlohmann::json asset = LevelAssetToJson(LevelAsset(*record.level));
    std::string warning;
    if (const SolverResult proof = SolveLevel(*record.level); !proof.solved) {
        warning = UnsolvedReason(*record.level, proof);
        // Asked again for the same board under the same name: the designer has read why.
        const std::string text = asset.dump();
        // Both the asset text and the name must match the last refusal. The first press stores
        // them and refuses, the second falls through with `warning` still set, and a different
        // board or name in between is refused afresh.
        if (text != unprovenAsset_ || name != unprovenName_) {
            unprovenAsset_ = text;
            unprovenName_ = name;
            return Say("Not exported: " + warning + ". Press Export again to write it anyway");
        }
    }
    // Reached by a proven board or a confirmed one. Clearing before the write means a confirmation
    // counts for one attempt, even if that write fails.
    unprovenAsset_.clear();
    unprovenName_.clear();
    const ExportFolder::WriteResult written = Engine::Current().Service<ExportFolder>().Write(name, asset);
    if (!written.Ok()) return Say("Not exported: " + written.error);
    Say("Exported " + written.file.string() + (warning.empty() ? "" : ", although " + warning));
}

// Solves the level again once for each capybara, leaving that one out, so ten capybaras cost ten
// more solver runs. When no single absence helps, only the solver's own problem is reported.
std::string LevelDesign::UnsolvedReason(const LevelData& level, const SolverResult& proof) {
    // A solver that gave up has proven nothing either way, so no capybara can be blamed and the
    // repeated runs are skipped.
    if (proof.gaveUp) return "it is not proven solvable: " + proof.problem;
    // The capybaras whose absence alone would let the rest be cleared: the knot to untie.
    std::vector<std::size_t> stuck;
    for (std::size_t i = 0; i < level.characterDatas.size(); ++i) {
        LevelData without = level;
        without.characterDatas.erase(without.characterDatas.begin() + static_cast<std::ptrdiff_t>(i));
        const int gone = static_cast<int>(i);
        for (CharacterData& c : without.characterDatas) {
            // Erasing an entry moves the later ones down by one. With capybara 2 gone, a link to 3
            // becomes 2 and a link to 1 stays. The partner of 2 loses its key and lock, since it
            // would otherwise depend on a capybara that is not there.
            if ((c.hasKey || c.hasLocked) && c.characterLinked == gone) {
                c.hasKey = false;
                c.hasLocked = false;
                c.characterLinked = 0;
            } else if (c.characterLinked > gone) {
                --c.characterLinked;
            }
        }
        if (SolveLevel(without).solved) stuck.push_back(i);
    }
    std::string reason = "it is not solvable: " + proof.problem;
    if (stuck.empty()) return reason;
    std::string names;
    // Joins the indices as a sentence would: "1", "1 and 4", "1, 4 and 6".
    for (std::size_t k = 0; k < stuck.size(); ++k)
        names += (k == 0 ? "" : k + 1 == stuck.size() ? " and " : ", ") + std::to_string(stuck[k]);
    return reason + "; " + (stuck.size() == 1 ? "capybara " : "capybaras ") + names + " can never leave";
}

// ---------------------------------------------------------------- looks

} // namespace capy
