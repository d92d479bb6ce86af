#include <cstdint>
#include <functional>
#include <limits>

#include "core/ErrorManager.h"
#include "objects/PlayerDock.h"
#include "player/BulletFlamethrower.h"
#include "player/BulletFluGlop.h"
#include "player/BulletRocket.h"
#include "player/BulletSwarm0.h"
#include "player/SatelliteRocket.h"
#include "player/SuperMine.h"
#include "player/SuperMissile.h"
#include "player/SuperWeaponDefault.h"
#include "support/HostileGameFixture.h"

namespace {

// Calls of a server (or of someone posing as it) with arguments no game sends: objects without a player, never
// set up or set up twice, values at the ends of what the wire carries. Each call runs on the client without a
// fatal error and leaves the object in a state it can go on with.
class HostileArms : public HostileGameFixture {
protected:
    // A new object of class T in the group on the server (and so on the client), set up by `setup` in the same
    // server step.
    template <class T>
    T* stray(GameController::Group GameController::*group, const std::function<void(T&)>& setup)
    {
        T* made = nullptr;
        onServer([&] { made = createRegistered<T>(serverController().*group, setup); });
        return made;
    }

    // Whether the object under the id is gone from the server and the client after the frames.
    bool goneAfter(int32_t uid, int count)
    {
        frames(count);
        return !serverRole().lookupObject(uid) && !client().lookupObject(uid);
    }

    static constexpr float kHuge = 65504.0f;
    static constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

    FatalErrorTrap trap;
};

TEST_F(HostileArms, SatelliteCallsOnALooseSatelliteWithoutAPlayer)
{
    auto* rocket = stray<SatelliteRocket>(&GameController::satelliteGroup, [](SatelliteRocket& s) {
        s.launch(V3(0, 0, 0));
        s.pressTrigger();
        s.startFiring();
        s.fire(V3(kHuge, -kHuge, 0), kNaN);
        s.stopFiring();
        s.releaseTrigger();
    });
    frames(10);
    SatelliteRocket* seen = copyOn(client(), rocket);
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->shotsFired, 1);
    // The shots beyond its ammunition: the server takes it away everywhere.
    onServer([&] {
        rocket->fire(V3(0, 0, 0), 0);
        rocket->fire(V3(0, 0, 0), 0);
    });
    EXPECT_TRUE(goneAfter(rocket->objectUID, 5));
}

TEST_F(HostileArms, BulletCallsWithoutAPlayerOrWaypointsAndWithValuesAtTheEnds)
{
    auto* puff = stray<BulletFlamethrower>(&GameController::playerBulletGroup, [](BulletFlamethrower& b) {
        b.setDamage(std::numeric_limits<int32_t>::min());
        b.launch(nullptr, V3(kHuge, kHuge, 0), kNaN);
        b.setDamage(-5);
    });
    auto* glop = stray<BulletFluGlop>(&GameController::playerBulletGroup,
                                      [](BulletFluGlop& b) { b.launch(nullptr, V3(0, 0, 0), 0, kHuge); });
    auto* rocket = stray<BulletRocket>(&GameController::playerBulletGroup, [](BulletRocket& b) {
        b.launch(nullptr, V3(0, 0, 0), kNaN, kNaN);
        b.onCollideAt(nullptr, V3(0, 0, 0));
    });
    auto* missile = stray<BulletSwarm0>(&GameController::playerBulletGroup, [](BulletSwarm0& b) {
        b.setImpact(-kHuge);
        b.launch(nullptr, V3(0, 0, 0), 0, kHuge);
    });
    const int32_t uids[] = {puff->objectUID, glop->objectUID, rocket->objectUID};
    frames(2);
    EXPECT_EQ(copyOn(client(), puff)->damage, -5);
    EXPECT_TRUE(copyOn(client(), missile)->path.isEmpty());
    // The glop flies out of view, the rocket's own hit removed it, the puff runs its course: the server takes them
    // away; a missile without waypoints stays where it is.
    for (const int32_t uid : uids) {
        EXPECT_TRUE(goneAfter(uid, 40));
    }
    onServer([&] { missile->addPathPoint(V3(kNaN, kHuge, 0), V3(kHuge, kNaN, 0)); });
    frames(10);
    EXPECT_EQ(copyOn(client(), missile)->path.segmentCount(), 0);
}

TEST_F(HostileArms, SuperWeaponCallsWithoutAPlayerOrASetUp)
{
    auto* weapon = stray<SuperWeaponDefault>(&GameController::shipGroup,
                                             [](SuperWeaponDefault& w) { w.fire(V3(kHuge, kNaN, 0), kNaN); });
    auto* mine = stray<SuperMine>(&GameController::playerBulletGroup, [](SuperMine& m) {
        m.explode();
        m.construct(nullptr, V3(10, 10, 0));
        m.construct(nullptr, V3(-10, -10, 0));
    });
    const int32_t missile =
        stray<SuperMissile>(&GameController::playerBulletGroup, [](SuperMissile& m) { m.explode(); })->objectUID;
    frames(2);
    EXPECT_NE(copyOn(client(), weapon), nullptr);
    EXPECT_EQ(copyOn(client(), mine)->position.x, -10);
    const int32_t mineId = mine->objectUID;
    // The missile without a set-up sits at the centre and goes off at once; the mine goes off after its fuse.
    EXPECT_TRUE(goneAfter(missile, 0));
    EXPECT_TRUE(goneAfter(mineId, 80));
}

}  // namespace
