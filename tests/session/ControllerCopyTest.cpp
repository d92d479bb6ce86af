/*
 * Gives a running server's controller recognisable values, then checks them in two ways: by
 * reading a replicated packet value by value, and by looking at the controller of a client that
 * joins afterwards. Both tests rely on the numbers written in SetUp. The packet test must read
 * with the same carriers and in the same order as the controller wrote, since one wrong read
 * shifts all that follow. The join test goes through the session itself and compares only the
 * resulting fields.
 */
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "core/InterpolatedValue.h"
#include "core/Packet.h"
#include "session/CameraRail.h"
#include "support/GameFixture.h"

// The session's copy of its controller: what it names in which order, and what a player joining a running game
// receives of it.
class ControllerCopy : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // The game starts with one client before the values are written, so the player added later
        // has to receive them on joining.
        startGame(1);
        onServer([&] {
            GameController& c = serverController();
            c.wave = 37;
            c.planet = 3;
            c.waveInPlanet = 7;
            c.difficulty = 2;
            // Neither fraction has an exact binary form, so a copy rounded to fewer bits would
            // differ from the original.
            c.waveProgress = 37.0f / 119;
            c.planetProgress = 3.0f / 11;
            c.music = 5;
            c.unranked = 1;
            c.waveStats.healthSpawned = 900;
            c.waveStats.damageDealt = 450;
            c.sceneryPlanet = 4;
            c.resumedFromSave = true;
            // The two patterns differ, at index 2 (false, true) and index 3 (true, false) for
            // example, so mixing up the tables shows.
            for (size_t i = 0; i < unlockables::kCount; ++i) {
                c.unlockables[i] = i % 3 == 0;
                c.missionUnlockables[i] = i % 2 == 0;
            }
            CameraRail& rail = *c.getCameraRail();
            rail.railIndex = 3;
            // Positions travel as 16-bit floats, so these values are chosen to survive that:
            // between 512 and 1024 a half-precision float moves in steps of 0.5, which holds 700.5
            // exactly but not 700.25.
            rail.railPos = 12.5f;
            rail.railDistance = 700.5f;
            // Speeds no 16-bit float holds: they must arrive to the last bit.
            rail.railSpeed = 123.456f;
            rail.railCruiseSpeed = 234.567f;
            rail.railAcceleration = 45.678f;
            rail.railBraking = true;
        });
    }

    // The next value of a copy, read with one of the packet's carriers.
    template <class T>
    static T next(Packet& packet, void (Packet::*carry)(T&))
    {
        // T follows from the carrier passed in. The value starts at zero, so a carrier that stores
        // nothing gives zero and not an indeterminate value.
        T value{};
        (packet.*carry)(value);
        return value;
    }
};

// Values known only at run time, such as the state and the object UIDs, are compared with the live
// controller, the others with the literals from SetUp.
TEST_F(ControllerCopy, NamesItsPartsAndFieldsInItsOrder)
{
    GameController& c = serverController();
    Packet packet(Packet::KIND_NETWORK);
    onServer([&] { c.netReplicate(packet); });
    // The carriers serve both directions: before this call they write, after it the same functions
    // read from the start.
    packet.rewindToRead();

    // The children, then the session's state.
    ASSERT_TRUE(next(packet, &Packet::doBool));
    // The list of children ends with a zero. Its content does not matter here, but it must be
    // consumed up to that zero for the state to come next.
    while (next(packet, &Packet::doPackedUInt) != 0) {
    }
    EXPECT_EQ(next(packet, &Packet::doPackedInt), c.state);
    EXPECT_EQ(next(packet, &Packet::doPackedInt), c.stateGoto);
    // The value is not checked, yet the read has to stay: without it the references below would
    // start at the wrong place.
    next(packet, &Packet::doFloat16);

    // The contexts, the set-aside group, the sixteen groups (the enemies' bullets, the collectibles and the
    // particles in the opposite order to the scene's), the spare reference and the wave.
    const std::vector<const VyrBase*> named = {c.backgroundContext.get(),
                                               c.overlayLayer.get(),
                                               c.scene.get(),
                                               c.hud.get(),
                                               c.deferredGroup.get(),
                                               c.rearParallaxLayer.get(),
                                               c.rearLayer.get(),
                                               c.levelObjectGroup.get(),
                                               c.enemyBulletGroup.get(),
                                               c.collectibleGroup.get(),
                                               c.particleGroup.get(),
                                               c.formationGroup.get(),
                                               c.enemyGroup.get(),
                                               c.playerBulletGroup.get(),
                                               c.effectGroup.get(),
                                               c.spareGroup.get(),
                                               c.satelliteGroup.get(),
                                               c.shipGroup.get(),
                                               c.topEffectGroup.get(),
                                               c.frontLayer.get(),
                                               c.frontParallaxLayer.get(),
                                               nullptr,
                                               c.currentWave.get()};
    // A reference travels as its object's UID and a null one as 0. The spare reference therefore
    // keeps its slot, index 21, and the wave follows at 22.
    for (size_t i = 0; i < named.size(); ++i) {
        EXPECT_EQ(next(packet, &Packet::doPackedUInt), named[i] ? uint32_t(named[i]->objectUID) : 0u)
            << "reference " << i;
    }

    // Comparing bit patterns demands the identical float, with no tolerance.
    EXPECT_EQ(next(packet, &Packet::doRaw32), std::bit_cast<uint32_t>(c.zoomFactor));
    // This value reads itself from the packet and so consumes its own fields, whatever their
    // number. Only its target is compared, to within a thousandth.
    InterpolatedValue direction{InterpolationCurve::SineInOut, 1.0f, true};
    direction.netReplicate(packet);
    EXPECT_NEAR(direction.target, c.starfieldDirection.target, 1e-3f);
    // The tables arrive interleaved, one entry of each per index, not one table after the other.
    for (size_t i = 0; i < unlockables::kCount; ++i) {
        EXPECT_EQ(next(packet, &Packet::doBool), i % 3 == 0) << "unlockable " << i;
        EXPECT_EQ(next(packet, &Packet::doBool), i % 2 == 0) << "mission unlockable " << i;
    }
    EXPECT_FALSE(next(packet, &Packet::doBool));
    EXPECT_TRUE(next(packet, &Packet::doBool));
    // These are the wave, the planet, the wave in the planet and the difficulty; all four differ,
    // so a swapped pair fails.
    for (const int32_t expected : {37, 3, 7, 2}) {
        EXPECT_EQ(next(packet, &Packet::doPackedInt), expected);
    }
    EXPECT_EQ(next(packet, &Packet::doRaw32), std::bit_cast<uint32_t>(37.0f / 119));
    EXPECT_EQ(next(packet, &Packet::doRaw32), std::bit_cast<uint32_t>(3.0f / 11));
    // The last number, 3, is already the rail's index: the rail's state follows the controller's
    // directly.
    for (const int32_t expected : {5, 1, 900, 450, 4, 3}) {
        EXPECT_EQ(next(packet, &Packet::doPackedInt), expected);
    }
    EXPECT_EQ(next(packet, &Packet::doFloat16), 12.5f);
    EXPECT_EQ(next(packet, &Packet::doFloat16), 700.5f);
    for (const float expected : {123.456f, 234.567f, 45.678f}) {
        EXPECT_EQ(next(packet, &Packet::doRaw32), std::bit_cast<uint32_t>(expected));
    }
    EXPECT_TRUE(next(packet, &Packet::doBool));
    // Both checks are needed: the first reports a failed read, the second shows that nothing
    // written was left unread.
    EXPECT_FALSE(packet.failed());
    EXPECT_EQ(packet.remaining(), 0);
}

TEST_F(ControllerCopy, APlayerWhoJoinsLateReceivesEveryFieldExactly)
{
    addPlayer();
    const GameController& server = serverController();
    const GameController& joined = controllerOf(client(1));
    // The table holds pointers to members, so each step compares the same group on both peers, and
    // a group added to the table is covered without a change here.
    for (GameController::Group GameController::*group : GameController::kGroups) {
        // Stops the test on a missing group, because the next lines dereference it.
        ASSERT_NE((joined.*group).get(), nullptr);
        EXPECT_EQ((joined.*group)->objectUID, (server.*group)->objectUID);
        EXPECT_EQ((joined.*group)->getParent(), joined.scene.get());
    }
    EXPECT_EQ(joined.deferredGroup->objectUID, server.deferredGroup->objectUID);
    EXPECT_EQ(joined.unlockables, server.unlockables);
    EXPECT_EQ(joined.missionUnlockables, server.missionUnlockables);
    EXPECT_TRUE(joined.resumedFromSave);
    EXPECT_EQ(joined.wave, 37);
    EXPECT_EQ(joined.planet, 3);
    EXPECT_EQ(joined.waveInPlanet, 7);
    EXPECT_EQ(joined.difficulty, 2);
    EXPECT_EQ(joined.waveProgress, 37.0f / 119);
    EXPECT_EQ(joined.planetProgress, 3.0f / 11);
    EXPECT_EQ(joined.unranked, 1);
    EXPECT_EQ(joined.waveStats.healthSpawned, 900);
    EXPECT_EQ(joined.waveStats.damageDealt, 450);
    EXPECT_EQ(joined.sceneryPlanet, 4);
    // SetUp wrote this distance to the rail only, so the controller's own field has to follow the
    // rail.
    EXPECT_EQ(joined.railDistance, 700.5f);
    const CameraRail& rail = *joined.getCameraRail();
    EXPECT_EQ(rail.railIndex, 3);
    EXPECT_EQ(rail.railPos, 12.5f);
    EXPECT_EQ(rail.railDistance, 700.5f);
    // Near 123 a half-precision float moves in steps of 0.0625 and would give 123.4375, so
    // equality here needs the full 32 bits.
    EXPECT_EQ(rail.railSpeed, 123.456f);
    EXPECT_EQ(rail.railCruiseSpeed, 234.567f);
    EXPECT_EQ(rail.railAcceleration, 45.678f);
    EXPECT_TRUE(rail.railBraking);
}
