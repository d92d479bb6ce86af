#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "LevelArchive.h"
#include "appdata/Global.h"
#include "core/ByteBuffer.h"
#include "core/ChildIterator.h"
#include "core/TextUtils.h"
#include "level/EditorCameraRailNode.h"
#include "level/EditorCollisionCircle.h"
#include "level/EditorLayer.h"
#include "level/EditorLevel.h"
#include "level/EditorTriggerPoint.h"
#include "level/EditorZone.h"
#include "level/LevelFile.h"
#include "media/FileManager.h"
#include "support/SessionFixture.h"
#include "support/TestResources.h"
#include "waves/PlanetData.h"
#include "waves/WaveTable.h"

namespace {

using S = GameController::State;

// The levels as the build wrote them into the levels archive beside the test program, read by a session that
// declared every picture of the data set (so every picture a level names must be a registered resource) and plays
// the campaign's own waves.
class GeneratedLevels : public SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        declareAllArchiveResources();
        WaveTable::forcedClass = nullptr;
        engineFiles().useWad(utf8ToWide((testProgramDirectory() / "ZVKGrimtidedemo.dat.levels").string()));
    }

    static std::unique_ptr<EditorLevel> load(int32_t planet)
    {
        return std::unique_ptr<EditorLevel>(LevelFile::load(PlanetData::getLevelFileName(planet)));
    }
};

// Every editor object of the document, lists and layers, with its identity.
std::vector<const EditorObject*> editorObjects(const EditorLevel& level)
{
    std::vector<const EditorObject*> found;
    std::vector<const VyrBase*> parts(level.layers.begin(), level.layers.end());
    for (const VyrBase* list : level.lists()) {
        parts.push_back(list);
    }
    for (const VyrBase* part : parts) {
        for (BasicLink* child = part->firstChild; child; child = child->next) {
            if (auto* object = dynamic_cast<const EditorObject*>(static_cast<VyrBase*>(child))) {
                found.push_back(object);
            }
        }
    }
    return found;
}

// The rules a level of this game keeps: its scenery on all four layers; a rail whose wave nodes start waves
// 0 to 9 in order, with an eleventh after the boss section and a run-out beyond it (or the boss wave could never
// end); triggers in the section of every wave before the boss's, each naming what it spawns, and the boss in the
// boss section; positive collision
// circles; safe and danger zones; an identity of its own for every object.
void expectSound(const EditorLevel& level)
{
    EXPECT_NE(level.editor, nullptr);
    for (const EditorLayer* layer : level.layers) {
        ASSERT_NE(layer, nullptr);
        EXPECT_GT(layer->countChildren(), 0) << "a layer without scenery";
    }
    const std::vector<EditorCameraRailNode*> rail = level.railNodes();
    std::vector<float> waveStarts;
    for (const EditorCameraRailNode* node : rail) {
        if (node->nodeType == EditorCameraRailNode::NODE_WAVE_START) {
            EXPECT_EQ(node->waveIndex, int32_t(waveStarts.size()));
            waveStarts.push_back(node->railDistance);
        }
    }
    ASSERT_EQ(waveStarts.size(), 11u);
    EXPECT_NE(rail.back()->nodeType, EditorCameraRailNode::NODE_WAVE_START) << "no run-out after the boss section";
    std::vector<int32_t> triggersOfWave(10, 0);
    int32_t bosses = 0;
    for (BasicLink* child = level.triggerList->firstChild; child; child = child->next) {
        const auto& trigger = *static_cast<EditorTriggerPoint*>(static_cast<VyrBase*>(child));
        EXPECT_NE(trigger.target(0), nullptr);
        const bool bossSection =
            trigger.railActivationLength >= waveStarts[9] && trigger.railActivationLength < waveStarts[10];
        bosses += bossSection && wideToUtf8(trigger.target(0)->getClass()->getName()).starts_with("EditorEnemyBoss");
        for (size_t w = 0; w < 10; ++w) {
            triggersOfWave[w] +=
                trigger.railActivationLength >= waveStarts[w] && trigger.railActivationLength < waveStarts[w + 1];
        }
    }
    for (size_t w = 0; w < 9; ++w) {
        EXPECT_GE(triggersOfWave[w], 2) << "wave " << w;
    }
    EXPECT_EQ(bosses, 1) << "the boss at the start of the boss section";
    for (BasicLink* child = level.collisionList->firstChild; child; child = child->next) {
        EXPECT_GT(static_cast<EditorCollisionCircle*>(static_cast<VyrBase*>(child))->circleRadius, 0);
    }
    std::set<bool> zoneKinds;
    std::set<int32_t> identities;
    for (const EditorObject* object : editorObjects(level)) {
        EXPECT_GE(object->editorObjectUID, 0);
        EXPECT_TRUE(identities.insert(object->editorObjectUID).second) << object->editorObjectUID;
        if (auto* zone = dynamic_cast<const EditorZone*>(object)) {
            zoneKinds.insert(zone->bIsSafeZone);
        }
    }
    EXPECT_EQ(zoneKinds.size(), 2u) << "safe and danger zones";
}

TEST_F(GeneratedLevels, EachLevelPlanetsLevelLoadsFromTheArchiveAndKeepsTheRules)
{
    for (int32_t planet : LevelArchive::levelPlanets()) {
        SCOPED_TRACE(planet);
        std::unique_ptr<EditorLevel> level = load(planet);
        ASSERT_NE(level, nullptr);
        expectSound(*level);
    }
}

TEST_F(GeneratedLevels, TheGeneratorMakesTheSameFilesEveryTimeAndTheArchiveHoldsThem)
{
    const std::vector<LevelArchive::File> first = LevelArchive::buildAll();
    const std::vector<LevelArchive::File> second = LevelArchive::buildAll();
    ASSERT_EQ(first.size(), LevelArchive::levelPlanets().size());
    for (size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(first[i].bytes, second[i].bytes);
        const ByteBuffer stored = engineFiles().readFile(first[i].name);
        EXPECT_EQ(std::vector<uint8_t>(stored.data(), stored.data() + stored.size()), first[i].bytes);
    }
}

}  // namespace

namespace {

// A hosted solo game started at a level planet's first wave with the program's data, flown to the boss
// section: every wave before the boss's brings its enemies from the level, and once they are shot down the
// camera moves on into the next wave's section, on the server and the client alike.
class LevelPlanetRun : public GeneratedLevels,
                       public ::testing::WithParamInterface<std::pair<int32_t, const char16_t*>> {
protected:
    // Every enemy of the wave is shot down on the server as soon as it is there.
    void shootDown()
    {
        onServer([&] {
            for (ChildIterator it(serverController().enemyGroup); !it.bDone; it.next()) {
                static_cast<VyrBase*>(it.current)->destroy();
            }
        });
    }

    static std::map<int32_t, bool> firedTriggers(const GameController& controller)
    {
        std::map<int32_t, bool> fired;
        for (BasicLink* child = controller.getLevel()->triggerList->firstChild; child; child = child->next) {
            const auto& trigger = *static_cast<EditorTriggerPoint*>(static_cast<VyrBase*>(child));
            fired[trigger.editorObjectUID] = trigger.fired;
        }
        return fired;
    }
};

TEST_P(LevelPlanetRun, TheLevelsWavesPlayOneAfterAnotherToTheBossOnEveryPeerAlike)
{
    const auto [planet, bossClass] = GetParam();
    global->profileManager.getCurrentProfile().startingPlanet = planet + 1;
    startGame(1);
    const GameController& server = serverController();
    for (int32_t w = 0; w < 9; ++w) {
        SCOPED_TRACE(w);
        ASSERT_TRUE(
            runUntil([&] { return server.state == S::STATE_WAVE_IN_PROGRESS && server.waveInPlanet == w; }, 20000));
        ASSERT_NE(server.getLevel(), nullptr);
        EXPECT_EQ(server.wave, planet * 10 + w);
        ASSERT_TRUE(runUntil([&] { return server.enemyGroup->firstChild != nullptr; }, 3000))
            << "the wave brought no enemies";
        ASSERT_TRUE(runUntil(
            [&] {
                shootDown();
                return server.waveInPlanet != w;
            },
            20000));
    }
    ASSERT_TRUE(runUntil([&] { return server.state == S::STATE_WAVE_IN_PROGRESS && server.waveInPlanet == 9; }, 20000));
    // The boss comes with the boss section.
    const std::u16string boss(bossClass);
    ASSERT_TRUE(runUntil(
        [&] {
            for (BasicLink* child = server.enemyGroup->firstChild; child; child = child->next) {
                if (static_cast<VyrBase*>(child)->getClass()->getName() == boss) {
                    return true;
                }
            }
            return false;
        },
        1200));
    frames(10);
    const GameController& client = controllerOf(this->client());
    EXPECT_EQ(client.wave, planet * 10 + 9);
    EXPECT_EQ(firedTriggers(client), firedTriggers(server));
    EXPECT_TRUE(clientsHoldWorld());
}

INSTANTIATE_TEST_SUITE_P(LevelPlanets, LevelPlanetRun,
                         ::testing::Values(std::pair{3, u"BossJellyfishA"}, std::pair{5, u"BossCaveA"},
                                           std::pair{7, u"BossIceA"}, std::pair{10, u"BossCoopA"}));

}  // namespace
