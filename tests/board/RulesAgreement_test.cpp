// The game's pieces and the board's rules tell one story: on generated boards, real touch
// gestures go through the level controller, and what the pieces did (the move made, the facings,
// escapes and locks, the cells marked by the physics casts, the blockers the look-ahead casts
// find) is compared with the rules' own prediction, kept apart on a second copy of the rules.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <sstream>

#include "BoardFixture.h"
#include "board/BoardRules.h"
#include "engine/Camera.h"
#include "flow/LevelTimer.h"

using namespace capy;
using namespace capy::test;

namespace {

int Boards() { return std::getenv("CAPY_LONG_RUN") ? 3000 : 300; }
constexpr int GESTURES = 6;

class RulesAgreementTest : public BoardTest {
public:
    void SetUp() override {
        BoardTest::SetUp();
        // Wide enough that a drag about a pivot at the edge of a 13-column board stays on screen.
        engine.CreateGameObject("Main Camera")->AddComponent<Camera>()->orthographicSize = 13;
    }

    Vec2 Screen(Vec2 world) const {
        const Vec3 s = Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }

    // A board of 5 x 5 to 13 x 14 with stones, locked cells, capybaras of every size, keys and
    // fixed facings; none when the draw breaks a level invariant.
    std::optional<LevelData> Generate(std::mt19937& random) {
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
        LevelData data = Level(pick(5, 13), pick(5, 14), pick(0, 1) == 1);
        std::vector<CellData> taken;
        auto free = [&](CellData c) {
            return IsOnBoard(shape, c) && std::find(taken.begin(), taken.end(), c) == taken.end();
        };
        auto anyCell = [&] {
            const int x = pick(0, shape.width - 1);
            return CellData(x, pick(0, ColumnCellCount(shape, x) - 1));
        };
        for (int k = pick(0, 4); k > 0; --k)
            if (CellData c = anyCell(); free(c)) {
                data.stoneDatas.emplace_back(c);
                taken.push_back(c);
            }
        for (int k = pick(0, 4); k > 0; --k)
            if (CellData c = anyCell(); free(c)) {
                data.lockedCells.push_back(c);
                taken.push_back(c);
            }
        const int wanted = pick(3, std::min(16, shape.width * shape.height / 5));
        for (int attempt = 0; attempt < 200 && static_cast<int>(data.characterDatas.size()) < wanted; ++attempt) {
            const int size = pick(2, 5);
            const CellData start = anyCell();
            const int dir = pick(0, 5);
            std::vector<CellData> run;
            for (int k = 0; k < size; ++k) run.push_back(Step(start, dir, k));
            if (!std::all_of(run.begin(), run.end(), free)) continue;
            taken.insert(taken.end(), run.begin(), run.end());
            data.characterDatas.push_back(Capy(size, start, dir));
            data.characterDatas.back().isLockDirection = pick(0, 6) == 0;
        }
        const int count = static_cast<int>(data.characterDatas.size());
        for (int pair = 0; pair < 3 && count >= 2; ++pair) {
            const int carrier = pick(0, count - 1);
            const int lock = pick(0, count - 1);
            CharacterData& key = data.characterDatas[static_cast<size_t>(carrier)];
            CharacterData& locked = data.characterDatas[static_cast<size_t>(lock)];
            if (carrier == lock || key.hasKey || key.hasLocked || locked.hasKey || locked.hasLocked || pick(0, 1))
                continue;
            key.hasKey = true;
            key.idLinked = pair;
            key.characterLinked = lock;
            locked.hasLocked = true;
            locked.idLinked = pair;
            locked.characterLinked = carrier;
        }
        if (!ValidateLevelData(data, "generated").empty()) return std::nullopt;
        return data;
    }

    // Where the pieces stand, read from them alone.
    BoardPosition Observed() const {
        BoardPosition position;
        for (const Capybara* c : grid->characters) {
            const std::optional<HexRun> run =
                RunBetween(shape, {c->StartCell()->idX, c->StartCell()->idY}, {c->EndCell()->idX, c->EndCell()->idY});
            const bool gone = c->HasEscape() || c->IsRunning() || !run;
            position.facings.push_back(gone ? ESCAPED_FACING : static_cast<uint8_t>(run->direction));
            position.locked.push_back(c->HasLocked());
        }
        return position;
    }

    // The move the rules expect of a drag `steps` grid steps towards `side`: as far as the sweep
    // is clear, and let go on the last line on the way where the body can lie. None when the body
    // turned but found no such line: it settles back and nothing is played.
    std::optional<Move> Expected(const BoardRules& rules, const BoardPosition& position, int i, int side,
                                 int steps) const {
        const TurnReach reach = rules.Reach(position, i);
        const int limit = reach.full ? steps : std::min(steps, side > 0 ? reach.ccw : reach.cw);
        const int from = position.Facing(i);
        int facing = from;
        for (int k = 1; k <= limit; ++k) {
            const int f = ((from + side * k) % 6 + 6) % 6;
            if (rules.CanRest(i, f)) facing = f;
        }
        if (facing == from && limit > 0) return std::nullopt;
        BoardPosition turned = position;
        turned.facings[static_cast<size_t>(i)] = static_cast<uint8_t>(facing);
        return Move{i, facing, facing == from ? 0 : side, rules.CanRun(turned, i)};
    }

    // A press on the body, the pointer swept `degrees` about the pivot, and the release; a
    // sweep of 0 is a quick tap.
    void Gesture(const Capybara& a, float degrees) {
        const Vec2 start = a.StartCell()->transform().position().xy();
        const Vec2 grip = (start + a.EndCell()->transform().position().xy()) * 0.5f;
        const float radius = Vec2::Distance(start, grip);
        const float from = Mathf::Facing(start, grip);
        engine.input().QueuePointerDown(Screen(grip));
        engine.Frame();
        Vec2 last = Screen(grip);
        const int frames = degrees == 0 ? 0 : std::max(13, static_cast<int>(std::ceil(std::fabs(degrees) / 9)));
        for (int k = 1; k <= frames; ++k) {
            last = Screen(start + Mathf::Direction(from + degrees * static_cast<float>(k) / frames) * radius);
            engine.input().QueuePointerMove(last);
            engine.Frame();
        }
        engine.input().QueuePointerUp(last);
        engine.Frame();
    }
};

TEST_F(RulesAgreementTest, GestureOutcomesCellsAndBlockersMatchTheRules) {
    std::mt19937 random(20270104);
    int boards = 0;
    int gestures = 0;
    int turns = 0;
    int runs = 0;
    while (boards < Boards()) {
        const std::optional<LevelData> data = Generate(random);
        if (!data) continue;
        ++boards;
        // As between levels: the last board's win, still pending, is dropped with it, and the
        // next board's first touch starts a fresh countdown.
        game->RecycleLevel();
        level->StopLevelTimer();
        if (LevelTimer* timer = LevelTimer::InstanceIfAlive()) timer->ResetAttempt();
        level->isPlayingGame = false;
        game->canControl = true;
        ASSERT_TRUE(Build(*data)) << refusal;
        const BoardRules rules(*data);
        BoardPosition model = rules.Initial();
        std::ostringstream story;
        story << "board " << boards << " (" << data->width << " x " << data->height << ", "
              << data->characterDatas.size() << " capybaras)";
        for (int g = 0; g < GESTURES && model.Left() > 0; ++g) {
            ASSERT_EQ(Observed(), model) << story.str();
            // The look-ahead casts find what the rules find, and the physics marks their cells.
            const BoardRules::Occupancy taken = rules.Occupy(model);
            for (int i = 0; i < rules.Count(); ++i) {
                if (model.IsEscaped(i)) continue;
                const Capybara* c = Capybara_(i);
                const std::optional<Blocker> ahead = rules.CapybaraAhead(model, i);
                const Capybara* cast = c->CheckCharacterCollided();
                EXPECT_EQ(cast, ahead ? Capybara_(ahead->capybara) : nullptr) << story.str() << ", capybara " << i;
                EXPECT_EQ(c->CheckStoneCollided() != nullptr, rules.StoneAhead(model, i).has_value())
                    << story.str() << ", capybara " << i;
                for (CellData cell : rules.CellsAt(i, model.Facing(i)))
                    EXPECT_EQ(CellAt(cell)->character, c) << story.str() << ", capybara " << i;
            }
            int marked = 0;
            for (const int16_t owner : taken.owner) marked += owner >= 0 ? 1 : 0;
            int covered = 0;
            for (const ColCell& column : grid->colCells)
                for (const Cell* cell : column.cells) covered += cell->character ? 1 : 0;
            EXPECT_EQ(covered, marked) << story.str() << ": cells marked beyond the capybaras' own";

            std::vector<int> left;
            for (int i = 0; i < rules.Count(); ++i)
                if (!model.IsEscaped(i)) left.push_back(i);
            const int i = left[static_cast<size_t>(std::uniform_int_distribution<int>(0, static_cast<int>(left.size()) - 1)(random))];
            const bool tap = std::uniform_int_distribution<int>(0, 3)(random) == 0;
            const int side = std::uniform_int_distribution<int>(0, 1)(random) ? 1 : -1;
            int steps = std::uniform_int_distribution<int>(1, 5)(random);
            // A pointer more than half a turn past a stopped body pulls it round the other way,
            // as a player expects; long drags are kept to turns the body can follow all the way.
            if (const TurnReach reach = rules.Reach(model, i);
                steps > 2 && !reach.full && (side > 0 ? reach.ccw : reach.cw) < steps)
                steps = 2;
            level->lastMove.reset();
            Gesture(*Capybara_(i), tap ? 0.0f : static_cast<float>(side * steps * 60));
            ++gestures;
            story << "; " << (tap ? "tap " + std::to_string(i)
                                  : "drag " + std::to_string(i) + " " + std::to_string(side * steps * 60) + "°");
            if (model.IsLocked(i)) {
                EXPECT_FALSE(level->lastMove.has_value()) << story.str() << ": a locked capybara was picked up";
                continue;
            }
            const std::optional<Move> played = tap || rules.IsLockDirection(i)
                                                   ? Move{i, model.Facing(i), 0, rules.CanRun(model, i)}
                                                   : Expected(rules, model, i, side, steps);
            if (!played) {
                EXPECT_FALSE(level->lastMove.has_value()) << story.str() << ": settled back, yet played";
                continue;
            }
            const Move& expected = *played;
            ASSERT_TRUE(level->lastMove.has_value())
                << story.str() << ": expected " << FormatMove(expected) << ", turned " << level->turnSweep << "°";
            ASSERT_EQ(FormatMove(*level->lastMove), FormatMove(expected)) << story.str();
            ASSERT_EQ(level->lastMove->side, expected.side) << story.str();
            turns += expected.IsTurn() ? 1 : 0;
            runs += expected.runs ? 1 : 0;
            model = rules.Apply(model, expected);
            // A flying key opens its lock half a second after the run starts.
            if (expected.runs && rules.Opens(i) >= 0) Run(32);
        }
    }
    // The draw is meant to exercise every outcome.
    EXPECT_GT(turns, gestures / 4);
    EXPECT_GT(runs, gestures / 10);
}

} // namespace
