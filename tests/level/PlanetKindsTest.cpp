/*
 * Checks how the level's enemy definitions turn into enemies in a running game with several peers,
 * and how their settings survive a level file. One group of tests spawns on the server, from a
 * class name, from a level object or through a trigger, then runs frames and compares the copies
 * on the clients. Another needs no spawn: it writes a level to bytes, deletes it and reads it
 * back, expecting either the same settings or a refusal with a reason. Server and clients live in
 * one process, each with its own level, so a pointer comparison tells whose object a copy is bound
 * to.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "base/LevelObjectLink.h"
#include "core/Packet.h"
#include "core/RuntimeClassManager.h"
#include "enemies/CavePlant.h"
#include "enemies/Chaingun.h"
#include "enemies/ChickenMetal.h"
#include "enemies/CrystalPlaced.h"
#include "enemies/IceRock.h"
#include "enemies/Jellyfish.h"
#include "enemies/SphereShip5.h"
#include "enemies/Submarine.h"
#include "enemies/SubmarineSite.h"
#include "enemies/Tentacle.h"
#include "enemies/Thunder.h"
#include "enemies/UfoSaucerChick.h"
#include "enemies/UfoSaucerChicken.h"
#include "level/EditorBezierPath.h"
#include "level/EditorCavePlant.h"
#include "level/EditorEnemyChaingun.h"
#include "level/EditorEnemyChickenMetal.h"
#include "level/EditorIceRock.h"
#include "level/EditorLevel.h"
#include "level/EditorTentacle.h"
#include "level/EditorThunder.h"
#include "level/EditorTriggerPoint.h"
#include "level/LevelFile.h"
#include "support/PlanetLevelPlay.h"
#include "waves/WavePrefab.h"

namespace {

class PlanetKinds : public PlanetLevelPlay {
protected:
    // The server's spawn of an editor object made from its class record (a level file's entry), outside a level.
    VyrBase* spawnByName(const char16_t* name)
    {
        // Looks the class up by its stored name and creates it through the record. The result is
        // kept in made, because it must outlive this call while its spawned enemy is in play.
        const RuntimeClass* record = RuntimeClassManager::getInstance()->findByName(name);
        EXPECT_NE(record, nullptr) << "no class";
        // An ASSERT cannot be used in a function that returns a value, so a missing class is
        // reported above and handed to the caller as null.
        if (!record) {
            return nullptr;
        }
        made.emplace_back(dynamic_cast<A99Object*>(record->create<VyrBase>()));
        A99Object* definition = made.back().get();
        EXPECT_NE(definition, nullptr);
        VyrBase* spawned = nullptr;
        onServer([&] {
            int32_t sequence = 0;
            spawned = definition->spawnInGameObject(sequence);
            // Spawning creates the object but does not place it in a list. Adding it to the
            // definition's list is the second half of the step and has to happen in the server's
            // role as well.
            definition->getSpawnedObjectList()->local_addChild(spawned);
        });
        return spawned;
    }

    void TearDown() override
    {
        // The definitions go while the game still stands, before the base class takes it down.
        made.clear();
        PlanetLevelPlay::TearDown();
    }

    // Owns the definitions made by spawnByName until the end of the test.
    std::vector<std::unique_ptr<A99Object>> made;
};

TEST_F(PlanetKinds, EachKindIsRegisteredUnderItsStoredNameAndSpawnsItsEnemy)
{
    struct Case {
        const char16_t* name;
        const RuntimeClass* spawned;
    };
    const Case cases[] = {
        {u"EditorEnemyJellyfish", &Jellyfish::classRecord},
        {u"EditorEnemySphereShip5", &SphereShip5::classRecord},
        {u"EditorEnemyUfoSaucerChick", &UfoSaucerChick::classRecord},
        {u"EditorEnemyUfoSaucerChicken", &UfoSaucerChicken::classRecord},
        {u"EditorEnemyChaingun", &Chaingun::classRecord},
        {u"EditorEnemySubmarine", &Submarine::classRecord},
    };
    for (const Case& c : cases) {
        // The class names are plain ASCII, so cutting each 16-bit character down to a char loses
        // nothing in the trace.
        SCOPED_TRACE(std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name)));
        VyrBase* spawned = spawnByName(c.name);
        ASSERT_NE(spawned, nullptr);
        EXPECT_EQ(spawned->getClass(), c.spawned);
    }
    // The clients learn of the new objects only as frames pass, so their worlds are compared
    // afterwards.
    frames(3);
    EXPECT_TRUE(clientsHoldWorld());
}

TEST_F(PlanetKinds, TheLevelsPlantCrystalAndTentacleSpawnTheirEnemiesBoundToThemOnEveryPeer)
{
    struct Case {
        int32_t uid;
        const RuntimeClass* spawned;
    };
    const Case cases[] = {
        {PlanetLevel::kPlantUID, &CavePlant::classRecord},
        {PlanetLevel::kCrystalUID, &CrystalPlaced::classRecord},
        {PlanetLevel::kTentacleUID, &Tentacle::classRecord},
        {PlanetLevel::kSubmarineUID, &Submarine::classRecord},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uid);
        VyrBase* spawned = spawnFromLevel<VyrBase>(c.uid);
        ASSERT_NE(spawned, nullptr);
        EXPECT_EQ(spawned->getClass(), c.spawned);
        // The level object must have recorded its enemy under sequence 0, which is how later code
        // finds it again.
        EXPECT_EQ(levelObject<A99Object>(serverRole(), c.uid)->runtime_getSpawnedObject(0), spawned);
        for (auto& peer : clients) {
            VyrBase* copy = peer->lookupObject(spawned->objectUID);
            ASSERT_NE(copy, nullptr);
            // The copy found its own level's object.
            const Renderable* bound = nullptr;
            // The four kinds keep the link to their level object in differently named members. If
            // the copy were of another kind, bound would stay null and the comparison below would
            // fail.
            if (auto* plant = dynamic_cast<CavePlant*>(copy)) {
                bound = plant->editorPlant.get();
            } else if (auto* placed = dynamic_cast<CrystalPlaced*>(copy)) {
                bound = placed->editorCrystal.get();
            } else if (auto* arm = dynamic_cast<Tentacle*>(copy)) {
                bound = arm->editorObject.get();
            } else if (auto* boat = dynamic_cast<Submarine*>(copy)) {
                bound = boat->editorObject.get();
            }
            // The expected object comes from this peer's own level. A copy that had somehow kept
            // the server's pointer would fail, since each role has its own object under the same
            // identity.
            EXPECT_EQ(bound, levelObject<Renderable>(*peer, c.uid));
        }
    }
}

TEST_F(PlanetKinds, AnIdentityFromAPeerBindsOnlyToAnObjectOfThisLevelOfTheRightKind)
{
    struct Case {
        int32_t uid;
        bool binds;
    };
    // Names nothing, is no identity, names another kind, names a submarine.
    const Case cases[] = {{99999, false},
                          {-7, false},
                          {PlanetLevel::kCrystalUID, false},
                          {PlanetLevel::kSubmarineUID, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uid);
        // Plays the sender by hand: a packed identity is written, the packet is turned round, and
        // the link reads it as if it had arrived from another peer.
        Packet packet(Packet::KIND_NETWORK);
        int32_t uid = c.uid;
        packet.doPackedInt(uid);
        packet.rewindToRead();
        VyrBase owner;
        LevelObjectLink link(&owner, LevelObjectLink::LISTED);
        // Run in the client's role, so that the identity is looked up in the client's level.
        onClient([&] { link.carry(packet); });
        // An identity that cannot be bound is not a packet error. Reading goes on and the link
        // simply stays empty.
        EXPECT_FALSE(packet.failed());
        EXPECT_EQ(link.as<SubmarineSite>() != nullptr, c.binds);
    }
}

TEST_F(PlanetKinds, AChickenWearsTheBodyFrameOfItsSequenceBatch)
{
    struct Case {
        int32_t subSkin, delta, batching;
        std::vector<int32_t> frames;  // for sequences 0, 1, 2 ...
    };
    // The frame is subSkin + delta * (sequence / batching), with a whole-number division. For {2,
    // 1, 3}, sequences 0 to 2 give 2, sequence 3 gives 3 and sequence 6 gives 2 + 1 * 2 = 4. A
    // negative delta counts down: for {5, -2, 2}, sequence 4 gives 5 - 2 * 2 = 1.
    const Case cases[] = {
        {2, 1, 3, {2, 2, 2, 3, 3, 3, 4}},
        {0, 0, 1, {0, 0, 0, 0}},
        {5, -2, 2, {5, 5, 3, 3, 1}},
    };
    for (const Case& c : cases) {
        EditorEnemyChickenMetal definition;
        definition.subSkin = c.subSkin;
        definition.subSkinDelta = c.delta;
        definition.subSkinBatching = c.batching;
        definition.torsoStyle = 2;
        for (int32_t s = 0; s < int32_t(c.frames.size()); ++s) {
            // Spawning takes the sequence by reference and may move it on, so it gets a copy. The
            // record is then read back under s.
            int32_t sequence = s;
            onServer(
                [&] { definition.getSpawnedObjectList()->local_addChild(definition.spawnInGameObject(sequence)); });
            auto* chicken = dynamic_cast<ChickenMetal*>(definition.runtime_getSpawnedObject(s));
            ASSERT_NE(chicken, nullptr);
            EXPECT_EQ(chicken->bodyFrame, c.frames[size_t(s)]) << c.subSkin << " " << s;
            // The torso style is passed on unchanged whatever the sequence.
            EXPECT_EQ(chicken->bodyKind, 2);
        }
    }
}

TEST_F(PlanetKinds, AnIceRockSourceRepeatsItsPointForASequenceAndItsPointsLieOnItsPath)
{
    EditorIceRock source;
    source.seed = 1234;
    EditorBezierPath path;
    path.addVertex(V3(-300, 200, 0));
    path.addVertex(V3(300, 200, 0));
    source.setSpawnPath(&path);
    const V3 first = source.spawnPoint(0);
    const V3 second = source.spawnPoint(1);
    // The seed stepped sequence + 2 times picks the fraction of the path's length.
    EXPECT_NEAR(first.x, 1.9500732f, 0.01f);
    EXPECT_NEAR(second.x, -183.16956f, 0.01f);
    // Asked again after another sequence was drawn, the point is the same: it depends on seed and
    // sequence and not on earlier calls.
    EXPECT_FLOAT_EQ(source.spawnPoint(0).x, first.x);
    for (const V3& p : {first, second}) {
        EXPECT_NEAR(p.y, 200.0f, 0.5f);
        EXPECT_LE(std::fabs(p.x), 300.0f);
    }
    // Without a path the rock starts at the source itself.
    source.setSpawnPath(nullptr);
    // The path is already unlinked, so the source's own position is what comes back. It is moved
    // off zero to tell it from a default point.
    source.position = V3(7, 8, 0);
    EXPECT_FLOAT_EQ(source.spawnPoint(0).x, 7.0f);
}

TEST_F(PlanetKinds, ATriggerThrowsALargeRockAndStrikesAThunderAlikeOnEveryPeer)
{
    auto* definition = levelObject<EditorEnemy>(serverRole(), PlanetLevel::kThunderUID);
    // Set so that the thunder could take it. The copies are later expected to have 0 here, which
    // shows that this kind ignores the setting.
    definition->autofire.attackIntervalMin = 1;
    // The wave has no setup of its own and serves only to fire the level's trigger.
    auto* wave = spawn<WavePrefab>(&GameController::spareGroup, [](WavePrefab*) {});
    onServer([&] { wave->fireTrigger(PlanetLevel::kTriggerUID); });
    frames(3);
    // The trigger hands back no objects, so both are found through the records of the level
    // objects it fired, under sequence 0.
    auto* rock = dynamic_cast<IceRock*>(
        levelObject<EditorIceRock>(serverRole(), PlanetLevel::kIceRockUID)->runtime_getSpawnedObject(0));
    auto* thunder = dynamic_cast<Thunder*>(
        levelObject<EditorThunder>(serverRole(), PlanetLevel::kThunderUID)->runtime_getSpawnedObject(0));
    ASSERT_NE(rock, nullptr);
    ASSERT_NE(thunder, nullptr);
    EXPECT_EQ(rock->rockSize, IceRock::SIZE_LARGE);
    EXPECT_GE(levelObject<EditorIceRock>(serverRole(), PlanetLevel::kIceRockUID)->seed, 0);
    // Read from the server's rock after three frames of flight, not at the moment of the throw.
    // The copies are held to this value.
    const float speed = rock->velocity.length();
    // Thrown to the right and downwards.
    EXPECT_GE(rock->velocity.x, 0.0f);
    EXPECT_LT(rock->velocity.y, 0.0f);
    EXPECT_GE(speed, 100.0f - 5);
    EXPECT_LE(speed, 200.0f + 5);
    onEveryCopy(rock, [&](IceRock& seen) { EXPECT_NEAR(seen.velocity.length(), speed, 1.0f); });
    // The thunder takes its path, and neither the automatic fire nor a navigator of its definition.
    onEveryCopy(thunder, [](Thunder& seen) {
        EXPECT_NEAR(seen.path.totalLength, 600.0f, 1.0f);
        EXPECT_EQ(seen.autofire.attackIntervalMin, 0.0);
        EXPECT_EQ(seen.navigator->firstChild, nullptr);
    });
    // The state is reached some time after the strike, so frames run until it appears, and the
    // test fails if the limit passes first.
    EXPECT_TRUE(runUntil([&] { return thunder->state == Thunder::STATE_WARNING; }, 30));
    EXPECT_TRUE(clientsHoldWorld());
}

TEST_F(PlanetKinds, TheirSettingsGoThroughALevelFile)
{
    EditorLevel* level = EditorLevel::createEmptyLevel();
    auto* gun = new EditorEnemyChaingun;
    gun->editorObjectUID = 5;
    gun->burstCount = 4;
    gun->initialHeading = 1.25f;
    gun->interBurstDelay = 0.5;
    // The list takes the gun over, so deleting the level also deletes it and the test must not.
    level->miscList->addChild(gun);
    const std::vector<uint8_t> bytes = LevelFile::write(*level);
    // The original is gone before reading, so what is found afterwards can only have come from the
    // bytes.
    delete level;
    std::u16string error;
    // Reading returns a new level for the caller to own, or null with the reason left in error.
    std::unique_ptr<EditorLevel> read(LevelFile::read(bytes.data(), bytes.size(), error));
    ASSERT_NE(read, nullptr) << std::string(error.begin(), error.end());
    auto* back = dynamic_cast<EditorEnemyChaingun*>(read->findByUID(5));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->burstCount, 4);
    EXPECT_FLOAT_EQ(back->initialHeading, 1.25f);
    EXPECT_DOUBLE_EQ(back->interBurstDelay, 0.5);
    // This delay was not set above, so 1.0 is the default, and it must come back as well.
    EXPECT_DOUBLE_EQ(back->acquireTargetDelay, 1.0);
}

TEST_F(PlanetKinds, ALevelWhoseTriggerNamesAPathlessTentacleIsRefused)
{
    EditorLevel* level = EditorLevel::createEmptyLevel();
    auto* tentacle = new EditorTentacle;
    tentacle->editorObjectUID = 5;
    level->miscList->addChild(tentacle);
    auto* trigger = new EditorTriggerPoint;
    // The trigger is what brings the refusal about in this test: it names a tentacle that was
    // given no path and so has nothing to spawn.
    trigger->editorObjectUID = 6;
    trigger->setTarget(0, tentacle);
    level->triggerList->addChild(trigger);
    const std::vector<uint8_t> bytes = LevelFile::write(*level);
    delete level;
    std::u16string error;
    EXPECT_EQ(LevelFile::read(bytes.data(), bytes.size(), error), nullptr);
    // Checks the reason too, since a level refused for something else would also read as null.
    EXPECT_NE(error.find(u"spawns nothing"), std::u16string::npos);
}

TEST_F(PlanetKinds, APathWithNoSegmentsIsRefusedWhereItWouldBeFollowedAndHarmlessWhereItIsOnlySampled)
{
    struct Case {
        const char* what;
        // Makes an object that refers to the path. The caller adds the result to a level, which
        // then owns it.
        std::function<A99Object*(EditorBezierPath*)> make;
        bool refused;
    };
    // Tentacle and cave plant follow their path, so one without segments leaves them with nothing
    // to spawn. The ice rock only takes a point from its path and can fall back on its own
    // position, so its level is accepted.
    const Case cases[] = {
        {"a tentacle",
         [](EditorBezierPath* path) -> A99Object* {
             auto* tentacle = new EditorTentacle;
             tentacle->setPath(path);
             return tentacle;
         },
         true},
        {"a cave plant",
         [](EditorBezierPath* path) -> A99Object* {
             auto* plant = new EditorCavePlant;
             plant->setPath(path);
             return plant;
         },
         true},
        {"an ice rock",
         [](EditorBezierPath* path) -> A99Object* {
             auto* rock = new EditorIceRock;
             rock->setSpawnPath(path);
             return rock;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditorLevel* level = EditorLevel::createEmptyLevel();
        auto* path = new EditorBezierPath;
        path->editorObjectUID = 4;
        // The path is part of the level too, under its own identity, so that the object's link to
        // it can be written and found again on reading.
        level->bezierList->addChild(path);
        A99Object* object = c.make(path);
        object->editorObjectUID = 5;
        // A position away from zero lets the ice rock case below tell the fallback from an empty
        // point.
        object->position = V3(30, 40, 0);
        level->miscList->addChild(object);
        auto* trigger = new EditorTriggerPoint;
        trigger->editorObjectUID = 6;
        trigger->setTarget(0, object);
        level->triggerList->addChild(trigger);
        const std::vector<uint8_t> bytes = LevelFile::write(*level);
        delete level;
        std::u16string error;
        std::unique_ptr<EditorLevel> read(LevelFile::read(bytes.data(), bytes.size(), error));
        if (c.refused) {
            EXPECT_EQ(read, nullptr);
            EXPECT_NE(error.find(u"spawns nothing"), std::u16string::npos);
            continue;
        }
        ASSERT_NE(read, nullptr) << std::string(error.begin(), error.end());
        auto* rock = dynamic_cast<EditorIceRock*>(read->findByUID(5));
        ASSERT_NE(rock, nullptr);
        ASSERT_NE(rock->spawnPath(), nullptr);
        // The link survived and the path is still empty, so the spawn point below really goes
        // through a path without segments and not through the case of no path.
        EXPECT_EQ(rock->spawnPath()->segmentCount(), 0);
        rock->seed = 3;
        // With no length to pick a place on, the point is the rock's own position, (30, 40).
        const V3 at = rock->spawnPoint(0);
        EXPECT_FLOAT_EQ(at.x, 30);
        EXPECT_FLOAT_EQ(at.y, 40);
    }
}

}  // namespace
