/*
 * Checks that a level written to bytes comes back the same, and that bytes a game could not play
 * are refused with a reason instead of being loaded. Most tests build the sample level, change its
 * object tree in memory, write it with LevelFile::write and read it again through readBack. The
 * same bytes can be read for playing or for editing, and the tests on unfinished objects do both,
 * since only the editor may open those. Objects of the copy are found by their editor UID, as
 * pointers into the built level say nothing about the copy. The rail and trigger tests also query
 * the level's own lookups by wave and by distance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/ErrorManager.h"
#include "core/ObjectPacket.h"
#include "core/TextUtils.h"
#include "level/EditorAnimatorVasePolyp.h"
#include "level/EditorBendingPlant.h"
#include "level/EditorBezierOffsetter.h"
#include "level/EditorBezierPath.h"
#include "level/EditorBezierSkin.h"
#include "level/EditorCameraRailNode.h"
#include "level/EditorCavePlant.h"
#include "level/EditorCrystal.h"
#include "level/EditorEnemyChick.h"
#include "level/EditorEnemyChickenMetal.h"
#include "level/EditorEnemyGroup.h"
#include "level/EditorEnemyGroupDelay.h"
#include "level/EditorEnemyGroupSimple.h"
#include "level/EditorEnemyMixer.h"
#include "level/EditorHelperGrid.h"
#include "level/EditorLayer.h"
#include "level/EditorLevel.h"
#include "level/EditorNavDelay.h"
#include "level/EditorNavGlueToGrid.h"
#include "level/EditorNavGoto.h"
#include "level/EditorNavGotoBezierSqueeze.h"
#include "level/EditorNavigator.h"
#include "level/EditorTentacle.h"
#include "level/EditorTerrain.h"
#include "level/EditorThunder.h"
#include "level/EditorTriggerPoint.h"
#include "level/EditorZone.h"
#include "level/LevelFile.h"
#include "support/GameFixture.h"
#include "support/SampleLevel.h"

namespace {

// Keeps no level between tests: each test, and each case inside the table tests, builds a fresh
// sample, so a fault put in for one case cannot reach the next.
class LevelFileTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        startGame(1);
    }

    // Reads with the default use, the one for playing, and returns null when the file is refused.
    // A caller's `error` is overwritten on success as well, so it never keeps the reason of an
    // earlier read.
    static std::unique_ptr<EditorLevel> readBack(const std::vector<uint8_t>& bytes, std::u16string* error = nullptr)
    {
        // Reading needs a string to put its reason in, even when the caller passed none.
        std::u16string reason;
        std::unique_ptr<EditorLevel> level(LevelFile::read(bytes.data(), bytes.size(), reason));
        if (error) {
            *error = reason;
        }
        return level;
    }

    // Whether a game plays the file, and what the editor names as unfinished in it.
    static std::pair<bool, std::vector<std::u16string>> playedAndUnfinished(const std::vector<uint8_t>& bytes)
    {
        std::u16string error;
        const bool played = readBack(bytes, &error) != nullptr;
        // Reading for editing lets unfinished objects through, so this has to succeed even where
        // the read above was refused; there would be no level to list them from otherwise.
        std::unique_ptr<EditorLevel> edited(LevelFile::read(bytes.data(), bytes.size(), error, LevelFile::Use::Edit));
        EXPECT_NE(edited, nullptr) << wideToUtf8(error);
        // An ASSERT cannot be used in a function that returns a value. After a failed read the
        // list is therefore left empty rather than taken from a null level.
        return {played, edited ? LevelFile::unfinishedObjects(*edited) : std::vector<std::u16string>{}};
    }

    // The sample level with a fault made by `spoil`, written as a file.
    static std::vector<uint8_t> spoiledFile(const std::function<void(EditorLevel&)>& spoil)
    {
        // The level lives only for this call. A `spoil` function may carry a UID out to its test,
        // but a pointer into the level is dangling once the bytes are returned.
        std::unique_ptr<EditorLevel> level(SampleLevel::build());
        spoil(*level);
        return LevelFile::write(*level);
    }
};

TEST_F(LevelFileTest, ALevelBuiltInCodeIsWrittenAndReadBackEqual)
{
    std::unique_ptr<EditorLevel> built(SampleLevel::build());
    const std::vector<uint8_t> bytes = LevelFile::write(*built);
    std::u16string error;
    std::unique_ptr<EditorLevel> read = readBack(bytes, &error);
    // Stops the test when there is no copy, as everything below dereferences it.
    ASSERT_TRUE(read) << wideToUtf8(error);
    // Everything stored comes back: writing the copy gives the same bytes.
    EXPECT_EQ(LevelFile::write(*read), bytes);

    // The references lead to the copy's own objects.
    EditorTriggerPoint* trigger = read->findTriggerPointByUID(SampleLevel::kTriggerUID);
    ASSERT_NE(trigger, nullptr);
    auto* group = dynamic_cast<EditorEnemyGroupDelay*>(trigger->target(0));
    ASSERT_NE(group, nullptr);
    // Comparing addresses shows that the trigger's target and the object in the level are one and
    // the same, not two objects with equal content.
    EXPECT_EQ(group, read->findByUID(SampleLevel::kGroupUID));
    EXPECT_EQ(group->instancesToSpawn, SampleLevel::kInstances);
    EXPECT_EQ(group->containedEnemy(), read->findByUID(SampleLevel::kChickUID));
    EditorNavigator* navigator = group->containedEnemy()->navigator();
    ASSERT_EQ(navigator, read->findByUID(SampleLevel::kNavigatorUID));
    EXPECT_DOUBLE_EQ(dynamic_cast<EditorNavDelay*>(navigator->command(0))->delay, 0.5);
    // An empty command slot is kept as a gap: slot 1 is null while slot 2 is filled, so later
    // commands do not move up.
    EXPECT_EQ(navigator->command(1), nullptr);
    EXPECT_NE(navigator->command(2), nullptr);
    EXPECT_TRUE(dynamic_cast<EditorZone*>(trigger->target(1))->bIsSafeZone);
    // Each layer of the sample holds one piece of scenery, numbered from 50 in layer order, so
    // layer 2 holds UID 52.
    for (size_t i = 0; i < EditorLevel::kLayerCount; ++i) {
        EXPECT_EQ(read->layers[i]->countChildren(), 1);
        EXPECT_EQ(read->findSceneryByUID(50 + int32_t(i)), read->layers[i]->firstChild);
    }
    // Scenery is found among the layers only; everything among the layers and the lists.
    EXPECT_EQ(read->findSceneryByUID(SampleLevel::kChickUID), nullptr);
    EXPECT_FLOAT_EQ(read->layers[EditorLevel::LAYER_REARPARALLAX]->parallaxScalingX, 0.5f);
}

TEST_F(LevelFileTest, EveryKindOfLevelObjectReadsBackEqual)
{
    std::unique_ptr<EditorLevel> level(SampleLevel::build());
    auto* path = new EditorBezierPath;
    // UIDs are set by hand from 200 up, because the copy is searched by them below and two objects
    // with the same UID would get the file refused.
    path->editorObjectUID = 200;
    path->style = EditorBezierPath::STYLE_LINEAR;
    for (const V3& at : {V3(0, 0, 0), V3(100, 50, 0), V3(200, -20, 0)}) {
        path->addVertex(at);
    }
    level->bezierList->addChild(path);
    auto* terrain = new EditorTerrain;
    terrain->editorObjectUID = 201;
    terrain->resizeTerrain(8, 32);
    // The last argument ends up in heights[1][3], which is where the copy is checked below.
    terrain->setVertexHeights(3, 120, -40);
    level->terrainList->addChild(terrain);
    auto* grid = new EditorHelperGrid;
    grid->editorObjectUID = 202;
    grid->settings.bRadialGrid = true;
    // Not exactly representable in 16 bits, which is why the copy is compared with a tolerance of
    // 0.01 further down.
    grid->settings.postEffectWaveLocal.cycles1 = 6.2831855f;
    auto* glue = new EditorNavGlueToGrid;
    glue->editorObjectUID = 203;
    glue->setGrid(grid);
    glue->spawnPattern = EditorNavGlueToGrid::PATTERN_SPIRAL;
    auto* squeeze = new EditorNavGotoBezierSqueeze;
    squeeze->editorObjectUID = 204;
    squeeze->setPath(path);
    squeeze->shape.squeezeStop = 0.5f;
    auto* chicken = new EditorEnemyChickenMetal;
    chicken->editorObjectUID = 205;
    chicken->subSkinDelta = 2;
    auto* mixer = new EditorEnemyMixer;
    mixer->editorObjectUID = 206;
    // A mixer with no enemy at all would be refused, so the first slot gets the chicken.
    mixer->setType(0, chicken);
    auto* simple = new EditorEnemyGroupSimple;
    simple->editorObjectUID = 207;
    // Only member 4 is filled; the members before it go into the file empty and must not shift it.
    simple->setMember(4, mixer);
    simple->startingSpawnSequence = -5;
    auto* plant = new EditorBendingPlant;
    plant->editorObjectUID = 208;
    plant->baseBendAngle = 0.5f;
    auto* animator = new EditorAnimatorVasePolyp;
    animator->editorObjectUID = 209;
    animator->setPlant(plant);
    auto* tentacle = new EditorTentacle;
    tentacle->editorObjectUID = 210;
    tentacle->setPath(path);
    tentacle->disappearRail.activationLength = 1500;
    auto* crystal = new EditorCrystal;
    crystal->editorObjectUID = 211;
    crystal->disappearRail.activationLength = 900;
    // Linking to an object does not make it part of the level. Each one has to hang in a list or a
    // layer too, or the link would count as leading outside the level and the file would be
    // refused. The list's type is spelled out because these pointers have different classes, from
    // which none could be deduced.
    for (VyrBase* object :
         std::initializer_list<VyrBase*>{grid, glue, squeeze, chicken, mixer, simple, animator, tentacle, crystal}) {
        level->miscList->addChild(object);
    }
    level->layers[EditorLevel::LAYER_FRONT]->addChild(plant);
    auto* strip = new EditorBezierSkin;
    strip->editorObjectUID = 212;
    strip->addVertex(V3(0, 0, 0));
    strip->addVertex(V3(64, 0, 0));
    strip->skinBulge = 0.25f;
    auto* offsetter = new EditorBezierOffsetter;
    offsetter->editorObjectUID = 213;
    // The order of the borders matters: the second may have more points than the first but not
    // fewer. Here the strip has two and the path three; swapped, the file would be refused.
    offsetter->setBorders(strip, path);
    offsetter->offsetterMode = EditorBezierOffsetter::MODE_BOUNCE;
    level->bezierList->addChild(strip);
    auto* cave = new EditorCavePlant;
    cave->editorObjectUID = 214;
    cave->setPath(path);
    cave->fruitColor = 0xFF20C040;
    level->layers[EditorLevel::LAYER_REAR]->addChild(cave);
    level->bezierList->addChild(offsetter);

    const std::vector<uint8_t> bytes = LevelFile::write(*level);
    std::u16string error;
    std::unique_ptr<EditorLevel> read = readBack(bytes, &error);
    ASSERT_TRUE(read) << wideToUtf8(error);
    // Holds even for values that lost precision in the first write: the copy carries the rounded
    // value, and that is stored the same way again.
    EXPECT_EQ(LevelFile::write(*read), bytes);
    auto* readPath = dynamic_cast<EditorBezierPath*>(read->findByUID(200));
    ASSERT_NE(readPath, nullptr);
    EXPECT_EQ(readPath->vertexCount(), 3);
    EXPECT_EQ(readPath->segmentCount(), 2);
    // The path is evaluated by distance along it, so its whole length must give the last vertex, x
    // = 200. The tolerance is for the rounding in the summed segment lengths.
    EXPECT_NEAR(readPath->evaluateStyle(readPath->totalLength).x, 200.0f, 1e-3f);
    EXPECT_EQ(dynamic_cast<EditorTentacle*>(read->findByUID(210))->path(), readPath);
    EXPECT_EQ(dynamic_cast<EditorCavePlant*>(read->findSceneryByUID(214))->path(), readPath);
    EXPECT_FLOAT_EQ(dynamic_cast<EditorTerrain*>(read->findByUID(201))->heights[1][3], -40.0f);
    EXPECT_EQ(dynamic_cast<EditorNavGlueToGrid*>(read->findByUID(203))->grid(), read->findByUID(202));
    // Any negative start means the caller's sequence, not only -1.
    EXPECT_EQ(dynamic_cast<EditorEnemyGroupSimple*>(read->findByUID(207))->startingSpawnSequence, -5);
    // A 16-bit value keeps 16-bit precision.
    const auto* readGrid = dynamic_cast<EditorHelperGrid*>(read->findByUID(202));
    EXPECT_NEAR(readGrid->settings.postEffectWaveLocal.cycles1, 6.2831855f, 0.01f);
}

// Neither kind is accepted as a navigator's command or a group's member, yet both may lie in the
// level's list and have to come back as their own class.
TEST_F(LevelFileTest, TheBareFlightAndGroupKindsAreReadFromAFileByTheirFactories)
{
    std::unique_ptr<EditorLevel> level(SampleLevel::build());
    auto* flight = new EditorNavGoto;
    flight->editorObjectUID = 90;
    flight->speed = 3;
    auto* group = new EditorEnemyGroup;
    group->editorObjectUID = 91;
    group->startingSpawnSequence = 4;
    level->miscList->addChild(flight);
    level->miscList->addChild(group);
    std::u16string error;
    std::unique_ptr<EditorLevel> read = readBack(LevelFile::write(*level), &error);
    ASSERT_TRUE(read) << wideToUtf8(error);
    const auto* readFlight = dynamic_cast<EditorNavGoto*>(read->findByUID(flight->editorObjectUID));
    const auto* readGroup = dynamic_cast<EditorEnemyGroup*>(read->findByUID(group->editorObjectUID));
    // Also checks the class: the casts give null when the reader made an object of another kind.
    ASSERT_TRUE(readFlight && readGroup);
    EXPECT_EQ(readFlight->speed, 3.0f);
    EXPECT_EQ(readGroup->startingSpawnSequence, 4);
    EXPECT_FALSE(readFlight->spawns()) << "neither makes anything in a game";
    EXPECT_FALSE(readGroup->spawns());
}

TEST_F(LevelFileTest, AReferenceWhoseTargetWasDeletedIsWrittenAsNone)
{
    std::unique_ptr<EditorLevel> level(SampleLevel::build());
    auto* path = new EditorBezierPath;
    path->addVertex(V3(0, 0, 0));
    path->addVertex(V3(100, 0, 0));
    level->bezierList->addChild(path);
    auto* tentacle = new EditorTentacle;
    tentacle->editorObjectUID = 300;
    tentacle->setPath(path);
    level->layers[EditorLevel::LAYER_FRONT]->addChild(tentacle);
    // The tentacle is not told about this. Its link has to become null by itself, and the
    // assertion that follows ends the test before a dangling pointer could reach the writer.
    delete path;
    ASSERT_EQ(tentacle->path(), nullptr);
    std::u16string error;
    std::unique_ptr<EditorLevel> read = readBack(LevelFile::write(*level), &error);
    ASSERT_TRUE(read) << wideToUtf8(error);
    const auto* readTentacle = dynamic_cast<EditorTentacle*>(read->findSceneryByUID(300));
    ASSERT_NE(readTentacle, nullptr);
    EXPECT_EQ(readTentacle->path(), nullptr);
}

// The numbers here follow from the sample's four nodes, 800 apart, so the rail runs from distance
// 0 to 2400. A change to the sample's rail changes all of them.
TEST_F(LevelFileTest, TheRailIsNumberedAndWalkedByDistance)
{
    std::unique_ptr<EditorLevel> level(SampleLevel::build());
    const std::vector<EditorCameraRailNode*> nodes = level->railNodes();
    ASSERT_EQ(nodes.size(), 4u);
    // Node 0 lies before the first wave, node 1 carries wave 0, and nodes 2 and 3 share wave 1: a
    // node does not have to begin a new wave.
    const int32_t waves[] = {-1, 0, 1, 1};
    for (size_t i = 0; i < nodes.size(); ++i) {
        EXPECT_EQ(nodes[i]->railIndex, int32_t(i));
        EXPECT_EQ(nodes[i]->waveIndex, waves[i]);
        EXPECT_FLOAT_EQ(nodes[i]->railDistance, 800.0f * float(i));
    }
    EXPECT_EQ(level->findCameraRailNodeForWave(0), nodes[1]);
    // There is no wave 5, so the lookup falls back to the last node instead of returning null.
    EXPECT_EQ(level->findCameraRailNodeForWave(5), nodes[3]);
    // Distances beyond either end are held at the end nodes: -5 gives the first and 10000, past
    // 2400, gives the last.
    EXPECT_EQ(level->getCameraRailPosition(-5), nodes[0]->position);
    EXPECT_EQ(level->getCameraRailPosition(10000), nodes[3]->position);
    // Node 1 is at distance 800 and x = 400, so a distance of 1000 lies 200 further on, at x =
    // 600.
    EXPECT_EQ(level->getCameraRailPosition(1000), V3(600, SampleLevel::kRailY, 0));
    // The way back: x = 600 is 200 past node 1, hence 800 + 200. The point's own height adds
    // nothing to the distance.
    EXPECT_FLOAT_EQ(level->getCameraRailDistance(V3(600, 0, 0)), 1000.0f);
    // A point as near to the end of one segment as to the start of the next resolves to the later segment.
    EXPECT_FLOAT_EQ(level->getCameraRailDistance(V3(400, 300, 0)), 800.0f);
    // A point out beyond the first node gives 0, never a negative distance.
    EXPECT_FLOAT_EQ(level->getCameraRailDistance(V3(-900, 240, 0)), 0.0f);
}

TEST_F(LevelFileTest, TriggersAreSortedByDistanceKeepingTheOrderOfEqualOnesAndFireOncePerArming)
{
    std::unique_ptr<EditorLevel> level(SampleLevel::build());
    // Out of order on purpose, and with 1200 twice to show what happens to equal distances.
    const float distances[] = {1200, 900, 1200, 300};
    for (int32_t i = 0; i < 4; ++i) {
        auto* trigger = new EditorTriggerPoint;
        trigger->editorObjectUID = 100 + i;
        trigger->railActivationLength = distances[i];
        level->triggerList->addChild(trigger);
    }
    // The order is checked on the copy; the level in memory holds the triggers as they were added.
    std::unique_ptr<EditorLevel> read = readBack(LevelFile::write(*level));
    ASSERT_TRUE(read);
    std::vector<int32_t> order;
    for (BasicLink* node = read->triggerList->firstChild; node; node = node->next) {
        order.push_back(static_cast<EditorTriggerPoint*>(node)->editorObjectUID);
    }
    // By distance: 300, 900, the sample's own trigger, which lies between 900 and 1100, then the
    // two at 1200 in the order they were added, 100 before 102.
    EXPECT_EQ(order, (std::vector<int32_t>{103, 101, SampleLevel::kTriggerUID, 100, 102}));
    // During wave 0 (from rail distance 800) the trigger at 300 never fires; the others as the camera passes.
    std::vector<EditorTriggerPoint*> due = read->dueTriggers(0, 1100);
    // The trigger at 900 and the sample's own; both at 1200 are still ahead of a camera at 1100.
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0]->editorObjectUID, 101);
    // Asking for due triggers does not mark them, so whoever fires one has to set this. Had the
    // call above marked both, the next one would find none rather than one.
    due[0]->fired = true;
    EXPECT_EQ(read->dueTriggers(0, 1100).size(), 1u);
    read->rearmTriggers();
    EXPECT_EQ(read->dueTriggers(0, 1100).size(), 2u);
    // A trigger right at the wave's start node is due; one right at the camera waits until the camera passes it.
    static_cast<EditorTriggerPoint*>(read->triggerList->firstChild)->railActivationLength = 800;
    std::vector<int32_t> dueAtTheTrigger;
    for (const EditorTriggerPoint* trigger : read->dueTriggers(0, SampleLevel::kTriggerDistance)) {
        dueAtTheTrigger.push_back(trigger->editorObjectUID);
    }
    EXPECT_EQ(dueAtTheTrigger, (std::vector<int32_t>{103, 101}));
}

TEST_F(LevelFileTest, HostileLevelFilesAreRefusedWithAReason)
{
    struct Case {
        const char* what;
        std::function<void(EditorLevel&)> spoil;
        // A fault made in the written file rather than in the level.
        std::function<void(std::vector<uint8_t>&)> spoilFile = [](std::vector<uint8_t>&) {};
        // Where given, the reason the refusal names.
        const char16_t* reason = nullptr;
    };
    // Belongs to no list or layer, which is the fault it stands for. It is declared outside the
    // loop so that it outlives each level that points at it.
    EditorZone outsider;
    const Case cases[] = {
        {"a layer missing", [](EditorLevel& l) { l.layers[1] = nullptr; }},
        {"a list named twice", [](EditorLevel& l) { l.bezierList = l.miscList; }},
        {"a trigger list holding a zone", [](EditorLevel& l) { l.triggerList->addChild(new EditorZone); }},
        {"a reference outside the level",
         [&](EditorLevel& l) { l.findTriggerPointByUID(SampleLevel::kTriggerUID)->setTarget(5, &outsider); }},
        {"a repeated editor UID", [](EditorLevel& l) { l.findByUID(SampleLevel::kZoneUID)->editorObjectUID = 21; }},
        {"a UID below -1", [](EditorLevel& l) { l.findByUID(SampleLevel::kZoneUID)->editorObjectUID = -7; }},
        {"a node type out of range", [](EditorLevel& l) { l.railNodes()[0]->nodeType = 7; }},
        {"too many instances",
         [](EditorLevel& l) { static_cast<EditorEnemyGroupDelay*>(l.findByUID(20))->instancesToSpawn = 1000000; }},
        {"a group of instances of nothing",
         [](EditorLevel& l) { static_cast<EditorEnemyGroupDelay*>(l.findByUID(20))->setContainedEnemy(nullptr); }},
        {"an offsetter whose second border is shorter",
         [](EditorLevel& l) {
             // The first border has two points and the second only one, so the second pair cannot
             // be made.
             auto* path = new EditorBezierPath;
             path->addVertex(V3(0, 0, 0));
             path->addVertex(V3(10, 0, 0));
             auto* shorter = new EditorBezierPath;
             shorter->addVertex(V3(0, 5, 0));
             auto* offsetter = new EditorBezierOffsetter;
             offsetter->setBorders(path, shorter);
             // All three go into the level, which leaves the unequal borders as the only fault;
             // otherwise the links themselves would lead outside it.
             for (VyrBase* part : std::initializer_list<VyrBase*>{path, shorter, offsetter}) {
                 l.bezierList->addChild(part);
             }
         }},
        {"a mixer of no enemy", [](EditorLevel& l) { l.miscList->addChild(new EditorEnemyMixer); }},
        {"a delay group built from itself, which would build forever",
         [](EditorLevel& l) {
             // The shortest loop there is: the group is its own contained enemy.
             auto* group = static_cast<EditorEnemyGroupDelay*>(l.findByUID(SampleLevel::kGroupUID));
             group->setContainedEnemy(group);
         }},
        {"a mixer built from a group built from the mixer",
         [](EditorLevel& l) {
             auto* mixer = new EditorEnemyMixer;
             auto* group = new EditorEnemyGroupSimple;
             // The first slot holds a usable chick, so the mixer is not refused for having no
             // enemy. What remains is the loop through its second slot, from mixer to group and
             // back to the mixer.
             mixer->setType(0, static_cast<EditorEnemy*>(l.findByUID(SampleLevel::kChickUID)));
             mixer->setType(1, group);
             group->setMember(4, mixer);
             l.miscList->addChild(mixer);
             l.miscList->addChild(group);
         }},
        {"an object marked registered, which would be built before the checks",
         [](EditorLevel& l) { l.findByUID(SampleLevel::kZoneUID)->objectUID = 5; }},
        {"a file over the size limit", [](EditorLevel&) {},
         [](std::vector<uint8_t>& file) { file.resize(size_t(LevelFile::kMaxFileSize) + 1); }},
        // The document's class hash follows its one-byte index.
        {"a class hash no class has", [](EditorLevel&) {}, [](std::vector<uint8_t>& file) { file[1] ^= 0xFF; },
         u"unknown class"},
        {"an object's end marker changed", [](EditorLevel&) {},
         [](std::vector<uint8_t>& file) {
             // Changes one bit in the first place where these four bytes occur, 0xfb to 0xfa. The
             // length of the file and everything before that place stay intact. The bytes must
             // occur in the file, as the result of the search is dereferenced directly.
             const uint8_t marker[] = {0xfb, 0xfc, 0xfd, 0xfe};
             *std::search(file.begin(), file.end(), std::begin(marker), std::end(marker)) ^= 1;
         },
         u"object marker mismatch"},
        {"a terrain of no width",
         [](EditorLevel& l) {
             // The terrain is given a proper size first, so that the zero width set afterwards is
             // its only fault.
             auto* terrain = new EditorTerrain;
             terrain->resizeTerrain(4, 16);
             terrain->totalWidth = 0;
             l.terrainList->addChild(terrain);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::u16string error;
        std::vector<uint8_t> file = spoiledFile(c.spoil);
        // Runs on the finished bytes, after the level's own fault was written. A case uses one of
        // the two steps and leaves the other doing nothing.
        c.spoilFile(file);
        EXPECT_FALSE(readBack(file, &error));
        EXPECT_FALSE(error.empty());
        // Cases without a given reason only need some text; a given one may be part of a longer
        // message.
        if (c.reason) {
            EXPECT_NE(error.find(c.reason), std::u16string::npos) << wideToUtf8(error);
        }
    }
    // A plain object where the level should be.
    VyrBase notALevel;
    // Uses the same packet kind as a level file, so that what is wrong here is the class of the
    // root object.
    ObjectPacket packet(LevelFile::kPacketKind, 4096);
    VyrBase* root = &notALevel;
    packet.bReplicate = false;
    packet.doPointer2(root);
    EXPECT_FALSE(readBack(std::vector<uint8_t>(packet.data(), packet.data() + packet.contentLength())));
}

// Every link a level object holds names objects of one class, and some of that class cannot serve it: a mixer
// builds its pick bare (a thunder builds only itself whole), a trigger places what it spawns (a command belongs
// in a navigator), a group, a navigator or a command following a formation needs what it names to spawn. Such a
// file is refused when read, with the reason, where playing it would end the program; the same link to an object
// that serves it is read.
TEST_F(LevelFileTest, ALinkNamingAnObjectOfAKindItCannotUseIsRefusedWhenRead)
{
    using Make = std::function<A99Object*(EditorLevel&)>;
    // Puts the object in the level before it is linked. Without that, an unusable object could be
    // refused for lying outside the level, and the test would pass for the wrong reason.
    const auto kept = [](EditorLevel& l, A99Object* object) {
        l.miscList->addChild(object);
        return object;
    };
    const Make chick = [kept](EditorLevel& l) { return kept(l, new EditorEnemyChick); };
    const Make bareGroup = [kept](EditorLevel& l) { return kept(l, new EditorEnemyGroup); };
    const Make bareFlight = [kept](EditorLevel& l) { return kept(l, new EditorNavGoto); };
    const Make delay = [kept](EditorLevel& l) { return kept(l, new EditorNavDelay); };
    // Taken from the level's own rail, so it already has its place and is not added to a list
    // again.
    const Make railNode = [](EditorLevel& l) { return l.railNodes()[0]; };
    // The strike refers to its path, so the path needs a place in the level as well.
    const Make thunder = [kept](EditorLevel& l) {
        auto* path = new EditorBezierPath;
        path->addVertex(V3(0, 0, 0));
        path->addVertex(V3(0, 300, 0));
        l.bezierList->addChild(path);
        auto* strike = new EditorThunder;
        strike->setPath(path);
        return kept(l, strike);
    };
    const auto trigger = [](EditorLevel& l) { return l.findTriggerPointByUID(SampleLevel::kTriggerUID); };
    // Unchecked cast: a case whose link goes through this may only use makers that give an enemy,
    // as those for the chick, the bare group and the thunder do.
    const auto enemy = [](A99Object* object) { return static_cast<EditorEnemy*>(object); };
    struct Case {
        const char* link;
        // Sets the link under test. It is called on two separate levels, once with each of the
        // objects made below.
        std::function<void(EditorLevel&, A99Object*)> linkTo;
        Make usable;
        Make unusable;
    };
    const Case cases[] = {
        {"an enemy mixer's pick",
         [&](EditorLevel& l, A99Object* o) {
             auto* mixer = new EditorEnemyMixer;
             // With a chick as its first enemy the mixer always has something to pick, so the
             // object in the third slot alone decides whether the file is read.
             mixer->setType(0, enemy(chick(l)));
             mixer->setType(2, enemy(o));
             l.miscList->addChild(mixer);
             trigger(l)->setTarget(4, mixer);
         },
         chick, thunder},
        {"a trigger's target", [&](EditorLevel& l, A99Object* o) { trigger(l)->setTarget(5, o); }, thunder, delay},
        {"a trigger's target", [&](EditorLevel& l, A99Object* o) { trigger(l)->setTarget(5, o); }, chick, railNode},
        {"a navigator's command",
         [](EditorLevel& l, A99Object* o) {
             // The cast is unchecked, so both objects of this case have to be commands: the delay
             // and the bare flight are.
             static_cast<EditorNavigator*>(l.findByUID(SampleLevel::kNavigatorUID))
                 ->setCommand(3, static_cast<EditorNavCommand*>(o));
         },
         delay, bareFlight},
        {"a delay group's enemy",
         [&](EditorLevel& l, A99Object* o) {
             static_cast<EditorEnemyGroupDelay*>(l.findByUID(SampleLevel::kGroupUID))->setContainedEnemy(enemy(o));
         },
         thunder, bareGroup},
        {"a group's member",
         [&](EditorLevel& l, A99Object* o) {
             auto* group = new EditorEnemyGroupSimple;
             group->setMember(1, enemy(o));
             l.miscList->addChild(group);
         },
         chick, bareGroup},
        {"a command's formation",
         [&](EditorLevel& l, A99Object* o) {
             // The sample's object with UID 23 has to be a command for this cast to hold.
             static_cast<EditorNavCommand*>(l.findByUID(23))->setAttachedFormation(enemy(o));
         },
         chick, bareGroup},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        std::u16string error;
        // The usable object goes first: it shows that the level and the link are otherwise in
        // order, so the refusal that follows is due to the object named.
        EXPECT_TRUE(readBack(spoiledFile([&](EditorLevel& l) { c.linkTo(l, c.usable(l)); }), &error))
            << wideToUtf8(error);
        error.clear();
        EXPECT_FALSE(readBack(spoiledFile([&](EditorLevel& l) { c.linkTo(l, c.unusable(l)); }), &error));
        EXPECT_FALSE(error.empty());
    }
}

// A flight along a path of fewer than two points would leave its enemy standing where it appears: the flight is named
// among the unfinished objects and a game refuses the level, while the editor reads it for its author to finish.
// An offsetter's route has a point for each vertex its two borders pair; one still without its borders is unfinished
// as well, so that a level holding it is saved and read again for editing.
TEST_F(LevelFileTest, AFlightAlongAPathOfFewerThanTwoPointsIsUnfinished)
{
    // The points lie 100 apart along x. A count of 0 leaves an empty path that is still part of
    // the level, so the link to it is valid and only its length is at fault.
    const auto pathOf = [](EditorLevel& l, int points) {
        auto* path = new EditorBezierPath;
        for (int i = 0; i < points; ++i) {
            path->addVertex(V3(float(i) * 100, 0, 0));
        }
        l.bezierList->addChild(path);
        return path;
    };
    // Both borders get the same number of points, so none is left without a partner and the route
    // has exactly `points` points.
    const auto offsetterOf = [pathOf](EditorLevel& l, int points) {
        auto* offsetter = new EditorBezierOffsetter;
        offsetter->setBorders(pathOf(l, points), pathOf(l, points));
        l.bezierList->addChild(offsetter);
        return static_cast<EditorBezierPath*>(offsetter);
    };
    const struct {
        const char* route;
        std::function<EditorBezierPath*(EditorLevel&)> make;
        bool finished;
    } cases[] = {
        {"a path of no points", [pathOf](EditorLevel& l) { return pathOf(l, 0); }, false},
        {"a path of one point", [pathOf](EditorLevel& l) { return pathOf(l, 1); }, false},
        {"a path of two points", [pathOf](EditorLevel& l) { return pathOf(l, 2); }, true},
        {"an offsetter between borders of one point", [offsetterOf](EditorLevel& l) { return offsetterOf(l, 1); },
         false},
        {"an offsetter between borders of two points", [offsetterOf](EditorLevel& l) { return offsetterOf(l, 2); },
         true},
        {"an offsetter without its borders",
         [](EditorLevel& l) {
             auto* offsetter = new EditorBezierOffsetter;
             l.bezierList->addChild(offsetter);
             return static_cast<EditorBezierPath*>(offsetter);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route);
        // Set from inside the lambda, as the level and its flight are gone when spoiledFile
        // returns and the expected message needs the number.
        int32_t flightUID = 0;
        const std::vector<uint8_t> bytes = spoiledFile([&](EditorLevel& l) {
            auto* flight = new EditorNavGotoBezierSqueeze;
            flight->setPath(c.make(l));
            l.miscList->addChild(flight);
            flightUID = flight->editorObjectUID;
        });
        const auto [played, unfinished] = playedAndUnfinished(bytes);
        EXPECT_EQ(played, c.finished);
        // Has to match the message of unfinishedObjects word for word, so a change to that wording
        // has to be made here too.
        const std::u16string named =
            formatString(u"EditorNavGotoBezierSqueeze %d: a path command whose path has fewer than two points",
                         flightUID);
        // The flight's entry is looked for in the list rather than compared with the whole of it,
        // because an offsetter without its borders is named there as well.
        EXPECT_EQ(std::find(unfinished.begin(), unfinished.end(), named) != unfinished.end(), !c.finished);
        // With a finished route nothing at all may be named, the rest of the sample included.
        EXPECT_EQ(unfinished.empty(), c.finished);
    }
}

// A mixer without its first enemy is played when its second and third take every spawn sequence between them; one that
// would find no enemy for some sequence is unfinished: a game refuses it, the editor names it.
TEST_F(LevelFileTest, AMixerWithoutItsFirstEnemyIsPlayedWhenItsOthersTakeEverySequence)
{
    const struct Case {
        const char* mixer;
        // False leaves the slot empty, and the frequency of an empty slot counts for nothing: the
        // last case gives the missing second enemy a frequency of 1 and is still unfinished.
        bool second;
        bool third;
        // An enemy of frequency n takes one sequence in n, so 1 is enough alone. Of six sequences
        // in a row, frequency 2 takes three and frequency 3 takes two, at most five together,
        // which is why the case with 2 and 3 always leaves a gap.
        int32_t frequency1;
        int32_t frequency2;
        // Shifts the sequences of the second enemy only. With both frequencies at 2, a shift of -1
        // moves it to those the third leaves free, while a shift of 2 is a whole period and leaves
        // both on the same ones.
        int32_t offset1;
        bool finished;
    } cases[] = {
        {"the second enemy every sequence", true, false, 1, 3, 0, true},
        {"the third enemy every sequence", false, true, 2, 1, 0, true},
        {"the second and third every other sequence, on different ones", true, true, 2, 2, -1, true},
        {"the second and third every other sequence, on the same ones", true, true, 2, 2, 2, false},
        {"the second and third every second and third sequence", true, true, 2, 3, 1, false},
        {"the third enemy every other sequence", false, true, 1, 2, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mixer);
        int32_t mixerUID = 0;
        const std::vector<uint8_t> bytes = spoiledFile([&](EditorLevel& l) {
            auto* mixer = new EditorEnemyMixer;
            auto* chick = static_cast<EditorEnemy*>(l.findByUID(SampleLevel::kChickUID));
            // The first slot is left empty throughout. Both others may name the same chick, which
            // already has its place in the sample.
            mixer->setType(1, c.second ? chick : nullptr);
            mixer->setType(2, c.third ? chick : nullptr);
            mixer->spawnFrequency1 = c.frequency1;
            mixer->spawnFrequency2 = c.frequency2;
            mixer->spawnOffset1 = c.offset1;
            l.miscList->addChild(mixer);
            mixerUID = mixer->editorObjectUID;
        });
        const auto [played, unfinished] = playedAndUnfinished(bytes);
        EXPECT_EQ(played, c.finished);
        const std::u16string named =
            formatString(u"EditorEnemyMixer %d: an enemy mixer that picks no enemy for some spawn sequences", mixerUID);
        // The whole list is compared, so the mixer has to be the only thing named.
        EXPECT_EQ(unfinished, c.finished ? std::vector<std::u16string>{} : std::vector<std::u16string>{named});
    }
}

TEST_F(LevelFileTest, TruncatedOrCorruptedFilesNeverLoadHalfAndNeverCrash)
{
    // Has to stay in scope to the end of the test, so that a fatal error arrives as an exception
    // the checks below can see.
    FatalErrorTrap trap;
    const std::vector<uint8_t> bytes = spoiledFile([](EditorLevel&) {});
    // Starts with an empty file and stops one byte short of the full one. As each length is a
    // separate read, the time grows with the square of the sample's size.
    for (size_t length = 0; length < bytes.size(); ++length) {
        EXPECT_FALSE(readBack(std::vector<uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(length)))) << length;
    }
    // Every byte in turn changed: either refused or read whole; nothing throws a fatal error.
    for (size_t at = 0; at < bytes.size(); ++at) {
        std::vector<uint8_t> changed = bytes;
        // The mask is not zero, so each byte really changes: 0x00 becomes 0xA5 and 0xFF becomes
        // 0x5A.
        changed[at] ^= 0xA5;
        // The result is not checked, since a changed byte may simply be another valid value. A
        // level that does load is deleted at once, so taking it down is covered too.
        EXPECT_NO_THROW(readBack(changed)) << at;
    }
}

}  // namespace
