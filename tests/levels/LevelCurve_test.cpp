// The shipped set's difficulty curve, from the figures `capy-levels report` prints: a later edit
// that flattens it (a hard level that plays itself, a rest that is not one, an introduction whose
// element changes nothing) fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "board/HexGeometry.h"
#include "board/LevelLoader.h"
#include "board/LevelSolver.h"
#include "board/LevelValidation.h"

namespace capy {
namespace {

struct Figures {
    int level = 0;
    LevelInfo info;
    LevelData data;
    LevelMeasures measures;

    int Capybaras() const { return static_cast<int>(data.characterDatas.size()); }
    int Moves() const { return static_cast<int>(measures.solution.moves.size()); }
    int Turns() const { return measures.solution.turns; }
    bool IsNormal() const { return info.eTypeLevel == eTypeLevel::Normal; }
    // A breather: a few capybaras and at most one turn that makes room. The saw-tooth starts at
    // the first hard level; everything before it is teaching.
    bool IsRest() const { return IsNormal() && level > 6 && Capybaras() >= 6 && Capybaras() <= 8 && Turns() <= 1; }
};

bool HasKeys(const LevelData& d) {
    return std::any_of(d.characterDatas.begin(), d.characterDatas.end(), [](const CharacterData& c) { return c.hasKey; });
}
bool HasLockedCells(const LevelData& d) { return !d.lockedCells.empty(); }
bool HasStones(const LevelData& d) { return !d.stoneDatas.empty(); }
bool HasFixedFacings(const LevelData& d) {
    return std::any_of(d.characterDatas.begin(), d.characterDatas.end(),
                       [](const CharacterData& c) { return c.isLockDirection; });
}

// The report's planning figures for every level, measured once for all the tests here.
const std::vector<Figures>& Set() {
    static const std::vector<Figures> set = [] {
        const std::string dir = CAPY_RESOURCES_DIR;
        const LevelInfoTableResult table =
            ParseLevelInfoTable(ReadTextFile(dir + "/" + LEVEL_INFO_TABLE_FILE).value_or(""), LEVEL_INFO_TABLE_FILE);
        std::vector<Figures> figures;
        SolverOptions options;
        options.measureReach = false;
        options.measureRandomPlayers = false;
        for (int level = 1; level <= LEVEL_HAND_MADE_COUNT && table.Ok(); ++level) {
            const std::string name = "Levels/" + std::to_string(level) + ".json";
            const LevelAssetResult parsed = ParseLevelAsset(ReadTextFile(dir + "/" + name).value_or(""), name);
            if (!parsed.Ok()) break;
            Figures f;
            f.level = level;
            f.info = table.table->levelInfos[static_cast<size_t>(level - 1)];
            f.data = parsed.asset->levelData;
            f.measures = MeasureLevel(f.data, static_cast<unsigned>(level), options);
            figures.push_back(std::move(f));
        }
        return figures;
    }();
    return set;
}

const Figures& At(int level) { return Set()[static_cast<size_t>(level - 1)]; }

class LevelCurve : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(Set().size(), static_cast<size_t>(LEVEL_HAND_MADE_COUNT));
        for (const Figures& f : Set()) ASSERT_TRUE(f.measures.solution.solved) << "level " << f.level;
    }
};

// Hard levels need planning, not size: more decisions than each of the five normal levels before
// them, and turns that make room (so none is won by taps and leaving turns alone).
TEST_F(LevelCurve, SpikesNeedMorePlanningThanTheLevelsBeforeThem) {
    struct Spike {
        eTypeLevel type;
        int minTurns;
    };
    for (const Spike spike : {Spike{eTypeLevel::Hard, 2}, Spike{eTypeLevel::SuperHard, 4}}) {
        for (const Figures& f : Set()) {
            if (f.info.eTypeLevel != spike.type) continue;
            EXPECT_GE(f.Turns(), spike.minTurns) << "level " << f.level;
            int normalsSeen = 0;
            for (int before = f.level - 1; before >= 1 && normalsSeen < 5; --before) {
                if (!At(before).IsNormal()) continue;
                ++normalsSeen;
                EXPECT_GT(f.measures.decisionPoints, At(before).measures.decisionPoints)
                    << "level " << f.level << " against normal level " << before;
            }
        }
    }
}

// The saw-tooth of the normal levels: from taps alone after the tutorial up to three turns, each
// stretch of ten levels peaking at least as high as the one before, at a steady size.
TEST_F(LevelCurve, NormalLevelsRiseFromTapsToThreeTurns) {
    EXPECT_EQ(At(2).Turns(), 0);
    struct Stretch {
        int first, last, minPeak;
    };
    int previousPeak = 0;
    for (const Stretch s : {Stretch{1, 10, 1}, Stretch{11, 20, 2}, Stretch{21, 30, 3}, Stretch{31, 40, 3}}) {
        int peak = 0;
        for (int level = s.first; level <= s.last; ++level)
            if (At(level).IsNormal()) peak = std::max(peak, At(level).Turns());
        EXPECT_GE(peak, s.minPeak) << "levels " << s.first << "-" << s.last;
        EXPECT_GE(peak, previousPeak) << "levels " << s.first << "-" << s.last;
        previousPeak = peak;
    }
    for (const Figures& f : Set()) {
        if (f.IsNormal()) {
            EXPECT_LE(f.Capybaras(), 16) << "level " << f.level;
        }
    }
}

// A rest comes right after a spike and plays fast; after level 8 rests are spaced at least five
// levels apart, and each super hard level but the last is followed by one.
TEST_F(LevelCurve, RestsFollowSpikesAndStayRare) {
    int lastRest = -100;
    for (const Figures& f : Set()) {
        if (f.info.eTypeLevel == eTypeLevel::SuperHard && f.level < LEVEL_HAND_MADE_COUNT) {
            EXPECT_TRUE(At(f.level + 1).IsRest()) << "after super hard level " << f.level;
        }
        if (!f.IsRest()) continue;
        EXPECT_LE(f.Moves(), 10) << "rest level " << f.level;
        EXPECT_FALSE(At(f.level - 1).IsNormal()) << "rest level " << f.level << " follows no spike";
        if (f.level > 8) {
            EXPECT_GE(f.level - lastRest, 5) << "rest levels " << lastRest << " and " << f.level;
            lastRest = f.level;
        }
    }
}

// Three seconds a gesture: a player who plans needs at most a third of the 300 s countdown.
TEST_F(LevelCurve, ThePlannedSolutionTakesAtMostAThirdOfTheCountdown) {
    constexpr int SECONDS_PER_GESTURE = 3;
    constexpr int COUNTDOWN = 300;
    for (const Figures& f : Set()) EXPECT_LE(f.Moves() * SECONDS_PER_GESTURE * 3, COUNTDOWN) << "level " << f.level;
}

// Whether `without` plays easier than the level itself: more ways out at the start, fewer
// gestures or fewer turns.
bool Easier(const LevelData& without, const SolverResult& with) {
    const SolverResult r = SolveLevel(without);
    return r.solved && (r.freeAtStart > with.freeAtStart || r.leavableAtStart > with.leavableAtStart ||
                        r.moves.size() < with.moves.size() || r.turns < with.turns);
}

// Each element is introduced alone and in the way of the obvious move (taking it off makes the
// level easier), then has two levels to itself before it is combined; keys are not everywhere.
TEST_F(LevelCurve, IntroductionsTeachOneElementThenLetItStandAlone) {
    using Has = std::function<bool(const LevelData&)>;
    using Strip = std::function<void(LevelData&)>;
    struct Element {
        eTypeElement element;
        Has has;
        Strip strip;
    };
    const std::vector<Has> every = {HasKeys, HasLockedCells, HasStones, HasFixedFacings};
    const std::vector<Element> elements = {
        {eTypeElement::KeyAndLock, HasKeys,
         [](LevelData& d) {
             for (CharacterData& c : d.characterDatas) c.hasKey = c.hasLocked = false;
         }},
        {eTypeElement::LockedCell, HasLockedCells, [](LevelData& d) { d.lockedCells.clear(); }},
        {eTypeElement::Stone, HasStones, [](LevelData& d) { d.stoneDatas.clear(); }},
        {eTypeElement::LockDirection, HasFixedFacings,
         [](LevelData& d) {
             for (CharacterData& c : d.characterDatas) c.isLockDirection = false;
         }},
    };
    for (const Element& e : elements) {
        const auto intro = std::find_if(Set().begin(), Set().end(),
                                        [&](const Figures& f) { return f.info.eTypeElement == e.element; });
        ASSERT_NE(intro, Set().end());
        for (int level = intro->level; level <= intro->level + 2; ++level) {
            const LevelData& data = At(level).data;
            EXPECT_TRUE(e.has(data)) << "level " << level;
            const int kinds = static_cast<int>(std::count_if(every.begin(), every.end(), [&](const Has& h) { return h(data); }));
            EXPECT_EQ(kinds, 1) << "level " << level << " carries another element beside the one it teaches";
            LevelData without = data;
            e.strip(without);
            EXPECT_TRUE(Easier(without, At(level).measures.solution)) << "level " << level << ": the element changes nothing";
        }
    }
    int withoutKeys = 0;
    for (int level = 10; level <= LEVEL_HAND_MADE_COUNT; ++level) withoutKeys += HasKeys(At(level).data) ? 0 : 1;
    EXPECT_GE(withoutKeys, 5);
}

// Past the first levels the boards are full rather than scattered, and from the locked cells'
// introduction on every board draws an outline with locked cells or stones, mirrored left to right.
TEST_F(LevelCurve, BoardsAreFullAndShaped) {
    for (const Figures& f : Set()) {
        if (f.level >= 5) {
            EXPECT_LE(f.measures.emptyShare, 0.5) << "level " << f.level;
        }
        const LevelData& d = f.data;
        // The fixed facings' own levels carry nothing else, so nothing to draw with.
        if (f.level < 16 || (HasFixedFacings(d) && !HasKeys(d) && !HasLockedCells(d) && !HasStones(d))) continue;
        EXPECT_TRUE(HasLockedCells(d) || HasStones(d)) << "level " << f.level;
        std::vector<CellData> motif = d.lockedCells;
        for (const StoneData& s : d.stoneDatas) motif.push_back(s.cell);
        for (const CellData& cell : motif) {
            const CellData mirror(d.width - 1 - cell.idX, cell.idY);
            EXPECT_TRUE(std::find(motif.begin(), motif.end(), mirror) != motif.end())
                << "level " << f.level << ": cell " << cell.idX << "," << cell.idY << " has no mirror image";
        }
    }
}

} // namespace
} // namespace capy
