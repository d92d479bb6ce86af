#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "LevelArchive.h"
#include "appdata/Global.h"
#include "base/GameObject.h"
#include "base/PlayerInfo.h"
#include "base/PlayerShip.h"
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
#include "objects/Enemy.h"
#include "session/CameraRail.h"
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

// The rules a level of this game keeps: its scenery on both layers behind the play; a rail whose wave nodes start waves
// 0 to 9 in order, with an eleventh after the boss section and a run-out beyond it (or the boss wave could never
// end); triggers in the section of every wave before the boss's, each naming what it spawns, and the boss in the
// boss section; positive collision
// circles; safe and danger zones; an identity of its own for every object.
void expectSound(const EditorLevel& level)
{
    EXPECT_NE(level.editor, nullptr);
    for (const EditorLayer* layer : level.layers) {
        ASSERT_NE(layer, nullptr);
    }
    for (EditorLevel::Layer behind : {EditorLevel::LAYER_REARPARALLAX, EditorLevel::LAYER_REAR}) {
        EXPECT_GT(level.layers[size_t(behind)]->countChildren(), 0) << "a layer behind the play without scenery";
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

// How far a ship may stand behind the point, against the heading it fires along, and still be inside the
// rectangle: the length of the ray from the point back against the heading that lies in the rectangle (0 when it
// misses it).
float roomBehind(const WorldRect& area, float heading, const V3& at)
{
    const float d[2] = {-std::cos(heading), -std::sin(heading)};
    const float from[2] = {at.x, at.y};
    const float low[2] = {area.left, area.bottom};
    const float high[2] = {area.right, area.top};
    float enter = 0;
    float leave = std::numeric_limits<float>::infinity();
    for (size_t axis = 0; axis < 2; ++axis) {
        if (std::fabs(d[axis]) < 1e-6f) {
            if (from[axis] < low[axis] || from[axis] > high[axis]) {
                return 0;
            }
            continue;
        }
        const float a = (low[axis] - from[axis]) / d[axis];
        const float b = (high[axis] - from[axis]) / d[axis];
        enter = std::max(enter, std::min(a, b));
        leave = std::min(leave, std::max(a, b));
    }
    return std::max(0.0f, leave - enter);
}

// The enemies a wave waits for (its primaries), wherever they stand in the groups that release them.
void collectPrimaries(VyrBase& group, std::map<const Enemy*, V3>& found)
{
    for (ChildIterator it(&group); !it.bDone; it.next()) {
        auto* child = static_cast<VyrBase*>(it.current);
        if (auto* enemy = dynamic_cast<Enemy*>(child); enemy && enemy->isPrimary) {
            found[enemy] = enemy->position;
        }
        collectPrimaries(*child, found);
    }
}

// Every planned wave of a level planet, left alone until the camera stands at the next wave's node where it waits
// for the wave's end: each enemy that has come to rest there (it holds its place or sways on its grid) stands
// inside the view, and a ship has room to line up behind it, inside the area it may fly in, and fire at it along
// the flight's heading (sideways, or down as over the earth): a heavy that waits at the edge the ships fire from,
// where a ship must squeeze into the corner under the score panel to hit it, is out of reach in play. The play
// field is the same 800 x 480 virtual screen at every window aspect (a 4:3 window shows it letterboxed), so what
// holds here holds at every aspect. Then the wave is shot down and the next one comes.
TEST_P(LevelPlanetRun, EveryWavesEnemiesComeToRestWhereTheShipsReachAndShootThem)
{
    constexpr float kStill = 40;
    // A ship lines up behind an enemy with room to spare: its own length and more. The ships keep a margin from the
    // top edge that grows with the zoom, so a wave seen from far off leaves less room below it.
    constexpr float kRoom = 100;
    const int32_t planet = GetParam().first;
    global->profileManager.getCurrentProfile().startingPlanet = planet + 1;
    startGame(1);
    const GameController& server = serverController();
    const CameraRail& rail = *server.getCameraRail();
    for (int32_t w = 0; w < 9; ++w) {
        SCOPED_TRACE(w);
        ASSERT_TRUE(
            runUntil([&] { return server.state == S::STATE_WAVE_IN_PROGRESS && server.waveInPlanet == w; }, 20000));
        const float rest = server.getLevel()->findCameraRailNodeForWave(w + 1)->railDistance;
        onServer([&] { playerOf(0)->getShip()->setIntangible(true); });
        ASSERT_TRUE(runUntil([&] { return rail.railSpeed == 0 && rail.railDistance > rest - 50; }, 20000))
            << "the camera does not wait at the next wave's node";
        // The last block settles within a few seconds of its trigger.
        frames(240);
        std::map<const Enemy*, V3> before;
        collectPrimaries(*server.enemyGroup, before);
        frames(60);
        std::map<const Enemy*, V3> after;
        collectPrimaries(*server.enemyGroup, after);
        int32_t resting = 0;
        for (const auto& [enemy, at] : after) {
            const auto earlier = before.find(enemy);
            if (earlier == before.end() || (at - earlier->second).length() > kStill) {
                continue;
            }
            ++resting;
            const std::string name = wideToUtf8(enemy->getClass()->getName());
            EXPECT_TRUE(server.visibleRect.overlapsSquare(at, 0))
                << name << " rests out of view at " << at.x << ", " << at.y;
            const float room = roomBehind(server.playRect, server.starfieldDirection.value, at);
            EXPECT_GE(room, kRoom) << name << " rests out of the ships' fire at " << at.x << ", " << at.y;
        }
        EXPECT_GT(resting, 0) << "no enemy of the wave holds its place";
        ASSERT_TRUE(runUntil(
            [&] {
                shootDown();
                return server.waveInPlanet != w;
            },
            20000));
    }
}

INSTANTIATE_TEST_SUITE_P(LevelPlanets, LevelPlanetRun,
                         ::testing::Values(std::pair{3, u"BossJellyfishA"}, std::pair{5, u"BossCaveA"},
                                           std::pair{7, u"BossIceA"}, std::pair{10, u"BossCoopA"}));

}  // namespace
