/*
 * Checks the templates and services a board rests on. Each template is loaded by path and searched
 * for unbound references, pictures and animation clips; capybara bodies are then placed on a real
 * board and probed with circle casts to see that collider and grid agree. The remaining tests
 * cover the reuse of pooled effects, loading by path and the end of a level in the game manager,
 * and the choice of a layer mask, which needs only a bare engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardFixture.h"
#include "engine/BoxCollider2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/ReferenceChecker.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SpriteCatalog.h"
#include "engine/SpriteRenderer.h"
#include "flow/LayerManager.h"
#include "util/AutoDestroy.h"

using namespace capy;
using namespace capy::test;

namespace {

// The spelling of a path matters to the test below: "VFX/" at the start asks for an AutoDestroy,
// and the last character of a capybara's path is read as its size.
const std::vector<std::string> TEMPLATES = {
    "Gameplay/Cell",       "Gameplay/Stone",   "Gameplay/Character2", "Gameplay/Character3", "Gameplay/Character4",
    "Gameplay/Character5", "VFX/VFX_Confetti", "VFX/VFX_GetDog",      "VFX/VFX_Unlock",      "VFX/VFX_Click",
};

TEST_F(BoardTest, EveryBoardAndEffectTemplateLoadsWithEveryReferenceAndPictureBound) {
    Resources& resources = engine.Service<Resources>();
    for (const std::string& path : TEMPLATES) {
        SCOPED_TRACE(path);
        std::unique_ptr<GameObject> root = resources.InstantiateDetached(path);
        ASSERT_NE(root, nullptr) << resources.LastError();
        EXPECT_EQ(ReferenceChecker::FindUnbound(*root), std::vector<std::string>{});

        std::vector<SpriteRenderer*> sprites;
        root->GetComponentsInChildren(sprites, true);
        for (const SpriteRenderer* s : sprites) EXPECT_TRUE(SpriteCatalog::Get(s->sprite).found) << s->sprite;
        std::vector<ParticleSystem*> particles;
        root->GetComponentsInChildren(particles, true);
        for (const ParticleSystem* p : particles) EXPECT_TRUE(SpriteCatalog::Get(p->sprite).found) << p->sprite;
        std::vector<SkeletonAnimation*> skeletons;
        root->GetComponentsInChildren(skeletons, true);
        for (SkeletonAnimation* s : skeletons) {
            for (const char* name : {"idle", "drag", "run", "collided"})
                EXPECT_NE(s->FindClip(name), nullptr) << s->skeletonData << " " << name << " " << s->loadError();
        }
        if (path.rfind("VFX/", 0) == 0) {
            const AutoDestroy* autoDestroy = root->GetComponent<AutoDestroy>();
            ASSERT_NE(autoDestroy, nullptr);
            EXPECT_FLOAT_EQ(autoDestroy->delay, 2.0f);
        }
        if (const Capybara* c = root->GetComponent<Capybara>()) {
            const int size = path.back() - '0';
            EXPECT_EQ(c->Size(), size);
            EXPECT_EQ(root->name, "Character" + std::to_string(size));
            EXPECT_EQ(root->layer, GameManager::LAYER_CHARACTER);
            // pointCheck moves 0.92 further out with each extra cell: 0.92 at size 2, 3.68 at size
            // 5.
            EXPECT_NEAR(c->pointCheck->transform().localPosition().x, (size - 1) * 0.92f, 1e-4);
            EXPECT_EQ(c->keySprs.size(), 6u);
            EXPECT_EQ(c->lockSprs.size(), 6u);
            EXPECT_EQ(c->beltSprs.size(), 6u);
            for (const auto* list : {&c->keySprs, &c->lockSprs, &c->beltSprs})
                for (const std::string& sprite : *list) EXPECT_TRUE(SpriteCatalog::Get(sprite).found) << sprite;
            EXPECT_EQ(c->keyTF->parent(), root->transform().GetChild(0)) << "the key lives on the first child";
            EXPECT_NE(root->GetComponent<BoxCollider2D>(), nullptr);
        }
    }
    EXPECT_EQ(resources.InstantiateDetached("Gameplay/Cell")->layer, GameManager::LAYER_CELL);
    EXPECT_EQ(resources.InstantiateDetached("Gameplay/Stone")->layer, GameManager::LAYER_STONE);
}

// Casts the 0.28 circle of the look-ahead tests along every line of the board through every
// cell: the body is met exactly on the lines that hold one of its cells.
TEST_F(BoardTest, ACapybaraBodyIsMetOnItsOwnLinesOnly) {
    Physics2D& physics = engine.Service<Physics2D>();
    for (int size = 2; size <= 5; ++size) {
        for (int dir : {D30, D90, D150}) {
            SCOPED_TRACE(testing::Message() << "size " << size << " facing " << 30 + 60 * dir);
            LevelData data = Level(11, 11);
            // The three facings cover the three line directions of the grid, and this start is far
            // enough inside an 11 by 11 board for five cells in each of them.
            const CellData start{5, 3};
            data.characterDatas = {Capy(size, start, dir)};
            ASSERT_TRUE(Build(data));
            const Capybara* c = Capybara_(0);
            std::vector<CellData> covered;
            for (int s = 0; s < size; ++s) covered.push_back(Step(start, dir, s));
            for (const ColCell& column : grid->colCells)
                for (const Cell* cell : column.cells)
                    for (int line : {D30, D90, D150}) {
                        // Works out the answer on the grid alone: walk both ways along the line,
                        // (line + 3) % 6 being the opposite direction (30° has 210°), until a
                        // covered cell turns up. Step 0 counts the cell itself, and 12 steps are
                        // more than the board is wide.
                        bool onLine = false;
                        for (int way : {line, (line + 3) % 6})
                            for (int s = 0; s <= 12; ++s)
                                for (const CellData& k : covered)
                                    if (Step({cell->idX, cell->idY}, way, s) == k) onLine = true;
                        const Vec2 origin = cell->transform().position().xy();
                        const Vec2 d = Mathf::Direction(30.0f + 60.0f * static_cast<float>(line));
                        // Now the same question is put to physics, with casts to both sides since
                        // a cast looks one way only. Hits on other colliders are passed over.
                        bool met = false;
                        for (Vec2 way : {d, -d})
                            for (const RaycastHit2D& h :
                                 physics.CircleCastAll(origin, CapybaraCasts::CAST_RADIUS, way, Physics2D::UNLIMITED,
                                                       game->layerCharacter))
                                met = met || h.collider == c->col2D;
                        // An equality, so a collider that is too short fails on its own lines and
                        // one that is too wide fails on the neighbouring ones.
                        EXPECT_EQ(met, onLine)
                            << "line " << 30 + 60 * line << " through (" << cell->idX << ", " << cell->idY << ")";
                    }
            grid->RecycleAllElement();
        }
    }
}

TEST_F(BoardTest, AnEffectGoesBackToThePoolTwoSecondsAfterEachSpawn) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        GameObject* effect = game->InstantiateTemplate("VFX/VFX_Click");
        ASSERT_NE(effect, nullptr);
        // 119 frames fall just short of 2 s, and the 120th reaches it. The second round shows that
        // the delay starts afresh for a reused effect and that the pool still holds one, not two,
        // afterwards.
        Run(119);
        EXPECT_TRUE(effect->activeInHierarchy());
        Run(1);
        EXPECT_FALSE(effect->activeInHierarchy());
        EXPECT_EQ(Pool().parkedCount("VFX/VFX_Click"), 1u);
    }
    EXPECT_EQ(Pool().createdCount(), 1u) << "the second spawn reused the first effect";
}

TEST_F(BoardTest, GameManagerLoadsByPathAndEndsALevelOnce) {
    EXPECT_EQ(game->InstantiateTemplate(""), nullptr);
    EXPECT_EQ(game->InstantiateTemplate("Gameplay/NoSuchThing"), nullptr);
    EXPECT_TRUE(game->LoadAsset("Gameplay/Cell").has_value());
    EXPECT_FALSE(game->LoadAsset("Gameplay/NoSuchThing").has_value());
    EXPECT_EQ(game->LoadSprite("Sprites/Stone"), std::optional<std::string>("Sprites/Stone"));
    EXPECT_FALSE(game->LoadSprite("Sprites/NoSuchThing").has_value());

    EventNames();
    // The loss is due after 0.5 s, 30 frames, and the win after 0.1 s, 6 frames. If the second
    // call counted, its sound would come within the frames run below and sounds would hold more
    // than "Lose".
    game->EndGame(false, 0.5f);
    game->EndGame(true, 0.1f); // a win after the loss is too late
    EXPECT_EQ(EventNames(), std::vector<std::string>{"EndGame"});
    EXPECT_FALSE(game->canControl);
    Run(30);
    EXPECT_EQ(sounds, std::vector<std::string>{"Lose"});
}

TEST(LayerManagerTest, NumbersTwoToSevenPickTheirMaskAndAnyOtherTheFirst) {
    Engine engine;
    LayerManager* layers = engine.CreateGameObject("Layers")->AddComponent<LayerManager>();
    // Each mask equals its own number, so the value returned names the field it came from; 0, 8
    // and -3 lie outside the range and fall back to the first.
    layers->layer1Check = 1;
    layers->layer2Check = 2;
    layers->layer3Check = 3;
    layers->layer4Check = 4;
    layers->layer5Check = 5;
    layers->layer6Check = 6;
    layers->layer7Check = 7;
    const std::vector<std::pair<int, int>> cases = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5},
                                                    {6, 6}, {7, 7}, {0, 1}, {8, 1}, {-3, 1}};
    for (const auto& [layer, mask] : cases) EXPECT_EQ(layers->GetLayerCheck(layer), mask) << layer;
}

} // namespace
