#include <cmath>
#include <string>
#include <vector>

#include "base/CollisionCircle.h"
#include "base/DamageKind.h"
#include "base/Weapon.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "effects/BeamVisual.h"
#include "effects/LaserBeamVisual.h"
#include "effects/UziStreakVisual.h"
#include "player/OutletContinuousCalls.h"
#include "player/OutletLaserCalls.h"
#include "player/OutletUziCalls.h"
#include "player/WeaponAngles.h"
#include "player/WeaponContinuousBaseCalls.h"
#include "player/WeaponUzi.h"
#include "support/ArmsFixture.h"
#include "support/DebugDrawCalls.h"

namespace outlet_weapons {

using WeaponAngles::kPiBy128;
using WeaponAngles::kPiBy16;
using WeaponAngles::kPiBy32;
using WeaponAngles::kPiBy64;
using WeaponAngles::kPiBy8;
// The ship sits here, heading up (the starfield's direction).
const V3 kShipAt(0, -150, 0);

// One outlet of a level's set: its class, offset on the ship, angle offset, damage per hit and kind, and for
// beams the cone and the intensity, for the uzi the spread (in `cone`).
struct Expected {
    const char16_t* kind;
    float x;
    float y;
    float angle;
    int32_t damage;
    int32_t damageKind;
    float cone = 0;
    float intensity = 0;
};

struct LevelRow {
    int32_t type;
    int32_t level;
    double interval;
    float cost;
    std::vector<Expected> outlets;
};

class OutletWeaponTest : public ArmsFixture {
protected:
    void SetUp() override
    {
        ArmsFixture::SetUp();
        ship = giveShip(0, kShipAt);
        frames(2);
    }

    template <class T = Weapon>
    T* install(int32_t type, int32_t level)
    {
        onServer([&] { ship->installWeapon(type, level); });
        if (level < 0) {
            onServer([&] { ship->getWeapon()->setPowerLevel(level); });
        }
        frames(2);
        return static_cast<T*>(ship->getWeapon());
    }

    template <class T>
    static std::vector<T*> outletsOf(const VyrBase& weapon)
    {
        std::vector<T*> outlets;
        for (BasicLink* child = weapon.firstChild; child; child = child->next) {
            outlets.push_back(dynamic_cast<T*>(child));
        }
        return outlets;
    }

    static CollisionCircle* circleOf(GameObject& object)
    {
        return static_cast<CollisionCircle*>(object.collisionCircles.firstChild);
    }

    // Holds fire for the frames, then lets go.
    void holdFire(int count)
    {
        holdButton(0, PlayerInfo::BUTTON_FIRE, true);
        frames(count);
        holdButton(0, PlayerInfo::BUTTON_FIRE, false);
        frames(2);
    }

    // The client (player 0's) receives a call of class Call on the target with the argument bytes `write` puts
    // after it, as if its server had sent it. Whether the client refused it where it read it.
    template <class Call>
    bool clientRefuses(VyrBase* target, const std::function<void(Packet&)>& write)
    {
        Packet written(Packet::KIND_NETWORK);
        onServer([&] {
            uint8_t code = NetRole::COMMAND_RPC;
            written.doBits(code, 2);
            const RuntimeClass* callClass = &Call::classRecord;
            written.doClassID(callClass);
            VyrBase* named = target;
            written.doPointer2(named, &VyrBase::classRecord);
            write(written);
        });
        Packet message(Packet::KIND_NETWORK, written.contentLength());
        message.loadFrom(written.data(), size_t(written.contentLength()));
        onClient([&] { client().processMessage(message); });
        return message.failed();
    }
    // The client's effects of the kind.
    template <class Kind>
    int32_t shownOnClient()
    {
        int32_t count = 0;
        for (BasicLink* child = controllerOf(client(0)).effectGroup->firstChild; child; child = child->next) {
            count += dynamic_cast<Kind*>(static_cast<VyrBase*>(child)) != nullptr ? 1 : 0;
        }
        return count;
    }

    // The shots the server counted so far.
    int32_t shots() { return serverController().waveStats.shotsFired; }

    PlayerObject* ship = nullptr;
};

TEST_F(OutletWeaponTest, EachLevelBuildsItsOutletsWithTheirRateOfFireAndHeat)
{
    const char16_t* crazy = u"OutletCrazyBeam";
    const char16_t* plasma = u"OutletPlasma";
    const char16_t* bolt = u"OutletLightning";
    // The rows of a one-beam weapon.
    auto oneBeam = [](int32_t type, const char16_t* kind, int32_t damageKind, double interval, float cost) {
        return [=](int32_t level, int32_t damage, float intensity) {
            return LevelRow{type, level, interval, cost, {{kind, 20, 0, 0, damage, damageKind, kPiBy8, intensity}}};
        };
    };
    auto crazyAt = oneBeam(Weapon::CRAZY, crazy, DamageKind::CRAZY, 0.1, 0.055f);
    auto plasmaAt = oneBeam(Weapon::PLASMA, plasma, DamageKind::PLASMA, 0.2, 0.13f);
    auto lightning = [&](int32_t level, int32_t count, int32_t damage, float intensity) {
        const int32_t e = DamageKind::ELECTRIC;
        std::vector<Expected> set = {{bolt, 20, 0, 0, damage, e, kPiBy16, intensity}};
        if (count == 2) {
            set = {{bolt, 10, -10, -kPiBy32, damage, e, kPiBy16, intensity},
                   {bolt, 10, 10, kPiBy32, damage, e, kPiBy16, intensity}};
        } else if (count == 3) {
            set.push_back({bolt, -15, -18, -kPiBy32, damage, e, kPiBy16, intensity});
            set.push_back({bolt, -15, 18, kPiBy32, damage, e, kPiBy16, intensity});
        }
        return LevelRow{Weapon::LIGHTNING, level, 0.17, 0.085f, set};
    };
    const int32_t h = DamageKind::HEAT;
    auto laserAt = [&](int32_t level, std::vector<Expected> set) {
        return LevelRow{Weapon::LASER, level, 0.35, 0.175f, std::move(set)};
    };
    const Expected centreC{u"OutletLaserVariantC", 12, 0, 0, 400, h};
    auto uzi = [&](int32_t level, int32_t count, float spread) {
        return LevelRow{Weapon::UZI, level, 0.095, 0.04f,
                        std::vector<Expected>(static_cast<size_t>(count),
                                              {u"OutletUzi", 0, 0, 0, 80, DamageKind::KINETIC, spread})};
    };
    const std::vector<LevelRow> rows = {
        crazyAt(0, 200, 0.3f),
        crazyAt(5, 400, 0.75f),
        crazyAt(10, 600, 1.0f),
        crazyAt(19, 600, 1.0f),
        crazyAt(500, 650, 1.1f),
        {Weapon::CRAZY, -1, 0.1, 0.055f, {}},
        plasmaAt(0, 200, 0.3f),
        plasmaAt(9, 1300, 0.95f),
        plasmaAt(20, 1600, 1.25f),
        lightning(0, 1, 40, 0.5f),
        lightning(5, 1, 390, 1.0f),
        lightning(6, 2, 245, 0.6f),
        lightning(19, 2, 495, 1.0f),
        lightning(20, 3, 500, 1.0f),
        {Weapon::LIGHTNING, -3, 0.17, 0.085f, {}},
        laserAt(0, {{u"OutletLaser", 12, 0, 0, 100, h}}),
        laserAt(3, {centreC}),
        laserAt(4, {{u"OutletLaser", 5, -10, -kPiBy128, 100, h}, {u"OutletLaser", 5, 10, kPiBy128, 100, h}, centreC}),
        laserAt(7, {{u"OutletLaserVariantC", 5, -10, -kPiBy128, 400, h},
                    {u"OutletLaserVariantC", 5, 10, kPiBy128, 400, h},
                    centreC}),
        laserAt(8, {{u"OutletLaser", -10, -20, -kPiBy64, 100, h},
                    {u"OutletLaser", -10, 20, kPiBy64, 100, h},
                    {u"OutletLaserVariantC", 5, -10, -kPiBy128, 400, h},
                    {u"OutletLaserVariantC", 5, 10, kPiBy128, 400, h},
                    centreC}),
        laserAt(15, {{u"OutletLaserVariantB", -10, -20, -kPiBy64, 300, h},
                     {u"OutletLaserVariantB", -10, 20, kPiBy64, 300, h},
                     {u"OutletLaserVariantC", 5, -10, -kPiBy128, 400, h},
                     {u"OutletLaserVariantC", 5, 10, kPiBy128, 400, h},
                     centreC}),
        laserAt(-1, {}),
        uzi(0, 2, kPi / 2),
        uzi(1, 2, kPi / 2 - 0.1f * (kPi / 2 - kPiBy16)),
        uzi(5, 4, kPi / 2 - 0.5f * (kPi / 2 - kPiBy16)),
        uzi(10, 7, kPiBy16),
        uzi(19, 7, kPiBy16),
        uzi(20, 9, kPiBy16),
        uzi(-1, 2, kPi / 2),
    };
    for (const LevelRow& row : rows) {
        SCOPED_TRACE(testing::Message() << "weapon " << row.type << " at level " << row.level);
        Weapon* weapon = install(row.type, row.level);
        EXPECT_NEAR(weapon->shotInterval, row.interval, 1e-6);
        EXPECT_NEAR(weapon->heatCost, row.cost, 1e-6f);
        const std::vector<Outlet*> outlets = outletsOf<Outlet>(*weapon);
        ASSERT_EQ(outlets.size(), row.outlets.size());
        for (size_t i = 0; i < outlets.size(); ++i) {
            SCOPED_TRACE(i);
            const Expected& want = row.outlets[i];
            Outlet* outlet = outlets[i];
            ASSERT_NE(outlet, nullptr);
            EXPECT_EQ(std::u16string(outlet->getClass()->getName()), want.kind);
            EXPECT_NEAR(outlet->position.x, want.x, 0.01f);
            EXPECT_NEAR(outlet->position.y, want.y, 0.01f);
            EXPECT_NEAR(outlet->angleOffset, want.angle, 1e-3f);
            EXPECT_EQ(outlet->damage, want.damage);
            EXPECT_EQ(outlet->damageKind, want.damageKind);
            EXPECT_NEAR(outlet->heading, kHalfPi + outlet->angleOffset, 1e-4f);
            if (auto* beam = dynamic_cast<OutletContinuous*>(outlet)) {
                EXPECT_NEAR(beam->coneAngle, want.cone, 1e-3f);
                EXPECT_NEAR(beam->intensity, want.intensity, 1e-3f);
                EXPECT_EQ(beam->firing, 0);
            } else if (auto* uziOutlet = dynamic_cast<OutletUzi*>(outlet)) {
                EXPECT_NEAR(uziOutlet->spread, want.cone, 1e-3f);
            }
            // Every peer holds the same outlet under the same id.
            for (auto& peer : clients) {
                const Outlet* copy = copyOn(*peer, outlet);
                ASSERT_NE(copy, nullptr);
                EXPECT_EQ(copy->getClass(), outlet->getClass());
                EXPECT_EQ(copy->damage, outlet->damage);
            }
        }
    }
}

TEST_F(OutletWeaponTest, HeldFireDealsTheDamageOfEveryShotToWhatTheBeamCrosses)
{
    struct Row {
        int32_t type;
        int32_t level;
        int32_t perShot;
    };
    // The uzi at level 10 scatters within pi/16, so all seven shots of a shot meet the wide target.
    const Row rows[] = {
        {Weapon::CRAZY, 0, 200}, {Weapon::LIGHTNING, 0, 40}, {Weapon::PLASMA, 0, 200},
        {Weapon::LASER, 0, 100}, {Weapon::UZI, 10, 7 * 80},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "weapon " << row.type);
        Weapon* weapon = install(row.type, row.level);
        TestCraft* target = craftAt(0, 50, 30, true);
        frames(2);
        const int32_t before = shots();
        holdFire(60);
        const int32_t outletShots = shots() - before;
        const int32_t perShotOutlets = row.type == Weapon::UZI ? 7 : 1;
        const int32_t fired = outletShots / perShotOutlets;
        // About one second of shots at the weapon's interval (each lasting a whole number of frames).
        EXPECT_GE(fired, static_cast<int32_t>(1.0 / (weapon->shotInterval + GameFixture::kStep)));
        EXPECT_LE(fired, static_cast<int32_t>(1.0 / weapon->shotInterval) + 1);
        EXPECT_EQ(target->damageTaken, fired * row.perShot);
        for (auto& peer : clients) {
            EXPECT_EQ(copyOn(*peer, target)->damageTaken, target->damageTaken);
        }
        onServer([&] { target->destroy(); });
    }
}

TEST_F(OutletWeaponTest, ABeamLooksAndHitsTheSameOnTheClientAndStaysOnTheShip)
{
    auto* weapon = install<WeaponContinuousBase>(Weapon::LIGHTNING, 0);
    TestCraft* target = craftAt(0, 0, 20, true);
    frames(2);
    holdButton(0, PlayerInfo::BUTTON_FIRE, true);
    frames(20);
    auto* beam = outletsOf<OutletContinuous>(*weapon)[0];
    EXPECT_EQ(beam->firing, 1);
    EXPECT_EQ(beam->target.get(), circleOf(*target));
    EXPECT_EQ(beam->beamVisual, nullptr) << "the server draws nothing";
    for (size_t c = 0; c < clients.size(); ++c) {
        SCOPED_TRACE(c);
        const OutletContinuous* seen = copyOn(client(c), beam);
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(seen->firing, 1);
        EXPECT_EQ(seen->target.get(), copyOn(client(c), circleOf(*target)));
        ASSERT_NE(seen->beamVisual, nullptr);
        EXPECT_FALSE(seen->beamVisual->bHidden);
        EXPECT_FALSE(seen->hitFlare->bHidden);
        // The beam starts at the muzzle, 20 ahead of the ship (as the ship stood before its recoil of this frame).
        const PlayerObject* seenShip = copyOn(client(c), ship);
        EXPECT_NEAR(seen->beamVisual->position.x, seenShip->position.x, 0.01f);
        EXPECT_NEAR(seen->beamVisual->position.y, seenShip->position.y + 20, 1.0f);
        EXPECT_EQ(copyOn(client(c), target)->damageTaken, target->damageTaken);
    }
    EXPECT_GT(target->damageTaken, 0);

    // The ship moves aside: the beam leaves with it and, with nothing in its cone, runs to the edge of the view.
    steerShip(0, V3(200, -150, 0));
    frames(30);
    EXPECT_EQ(beam->target.get(), nullptr);
    const OutletContinuous* seen = copyOn(client(0), beam);
    EXPECT_EQ(seen->target.get(), nullptr);
    EXPECT_NEAR(seen->beamVisual->position.x, copyOn(client(0), ship)->position.x, 0.5f);
    EXPECT_NEAR(seen->beamVisual->rotation.z, kHalfPi, 1e-3f);
    EXPECT_FALSE(seen->beamVisual->bHidden);
    EXPECT_TRUE(seen->hitFlare->bHidden);

    // Letting go puts the beam out everywhere.
    holdButton(0, PlayerInfo::BUTTON_FIRE, false);
    frames(3);
    EXPECT_EQ(beam->firing, 0);
    EXPECT_EQ(seen->firing, 0);
    EXPECT_TRUE(seen->beamVisual->bHidden);
}

// With the engine's debug drawing on, a lit beam also draws its target cone: one filled triangle.
TEST_F(OutletWeaponTest, ABeamDrawsItsTargetConeOnlyInTheDebugDrawing)
{
    auto* weapon = install<WeaponContinuousBase>(Weapon::LIGHTNING, 0);
    frames(2);
    holdButton(0, PlayerInfo::BUTTON_FIRE, true);
    frames(5);
    auto* seen = copyOn(client(0), outletsOf<OutletContinuous>(*weapon)[0]);
    ASSERT_NE(seen, nullptr);
    onClient([&] { EXPECT_EQ(debugDrawCalls(*seen), 1); });
}

TEST_F(OutletWeaponTest, LaserAndUziShotsAreShownOnTheClientsWhereTheyEnded)
{
    install(Weapon::LASER, 0);
    TestCraft* target = craftAt(0, 0, 20, true);
    frames(2);
    holdButton(0, PlayerInfo::BUTTON_FIRE, true);
    frame();
    holdButton(0, PlayerInfo::BUTTON_FIRE, false);
    frames(2);
    EXPECT_EQ(target->damageTaken, 100);
    // The ray starts at the muzzle, 12 ahead of the ship.
    ASSERT_EQ(shownOnClient<LaserBeamVisual>(), 1);
    auto* ray = static_cast<Renderable*>(controllerOf(client(0)).effectGroup->lastChild);
    EXPECT_NEAR(ray->position.y, kShipAt.y + 12, 0.01f);

    onServer([&] { target->destroy(); });
    install(Weapon::UZI, 20);
    holdButton(0, PlayerInfo::BUTTON_FIRE, true);
    frame();
    holdButton(0, PlayerInfo::BUTTON_FIRE, false);
    frames(2);
    EXPECT_EQ(shownOnClient<UziStreakVisual>(), 9);
}

TEST_F(OutletWeaponTest, TheBeamTakesTheNearestCandidateAndMovesOnWhenItKills)
{
    auto* weapon = install<WeaponContinuousBase>(Weapon::CRAZY, 0);
    auto* beam = outletsOf<OutletContinuous>(*weapon)[0];
    TestEnemy* near = enemyAt(0, -100, 1);
    TestEnemy* far = enemyAt(0, 0, 100000);
    frames(2);
    // The near enemy dies of the first hit: the beam moves to the far one without hitting it in this tick.
    const int32_t before = shots();
    onServer([&] { beam->server_onFire(true); });
    EXPECT_TRUE(near->bPendingDelete);
    EXPECT_EQ(beam->target.get(), circleOf(*far));
    EXPECT_EQ(far->health, 100000);
    EXPECT_EQ(shots() - before, 1);
    onServer([&] { beam->server_onFire(true); });
    EXPECT_LT(far->health, 100000);
    frames(2);
    EXPECT_EQ(copyOn(client(0), beam)->target.get(), copyOn(client(0), circleOf(*far)));
}

TEST_F(OutletWeaponTest, WhatTheBeamChoosesAndWhatItLeaves)
{
    auto* weapon = install<WeaponContinuousBase>(Weapon::CRAZY, 0);
    auto* beam = outletsOf<OutletContinuous>(*weapon)[0];
    auto fire = [&] { onServer([&] { beam->server_onFire(true); }); };
    // A pick-up collector stands between the beam and the other target: the beam takes it.
    TestCraft* other = craftAt(0, 100, 10, true);
    TestCraft* collector = craftAt(0, -60, 10, true);
    onServer([&] { circleOf(*collector)->setCollectsPickups(true); });
    frames(2);
    fire();
    EXPECT_EQ(beam->target.get(), circleOf(*collector));
    EXPECT_EQ(collector->damageTaken, 200);
    // Off the line to the other target (though inside the cone) it is passed over, even when nearer.
    onServer([&] { collector->setPosition(25, -60); });
    frames(1);
    fire();
    EXPECT_EQ(beam->target.get(), circleOf(*other));
    EXPECT_EQ(other->damageTaken, 200);
    // A target whose hit point lies above the view is left alone, even inside the cone; the shot still counts.
    onServer([&] { collector->destroy(); });
    frames(1);
    const int32_t before = shots();
    onServer([&] {
        serverController().visibleRect.top = 80;
        beam->server_onFire(true);
    });
    EXPECT_EQ(beam->target.get(), nullptr);
    EXPECT_EQ(other->damageTaken, 200);
    EXPECT_EQ(shots() - before, 1);
}

TEST_F(OutletWeaponTest, BeamsSwitchOnlyWithTheTriggerAndANewLevelStartsUnlit)
{
    auto* weapon = install<WeaponContinuousBase>(Weapon::PLASMA, 0);
    holdButton(0, PlayerInfo::BUTTON_FIRE, true);
    frames(3);
    EXPECT_EQ(outletsOf<OutletContinuous>(*weapon)[0]->firing, 1);
    // A power-up during the burst: the new beam stays unlit, but still hits at every shot.
    TestCraft* target = craftAt(150, -100, 30, true);
    onServer([&] { weapon->setPowerLevel(3); });
    frames(1);
    auto* fresh = outletsOf<OutletContinuous>(*weapon)[0];
    EXPECT_EQ(fresh->firing, 0);
    EXPECT_EQ(fresh->damage, 700);
    // The target is not in the cone: the beam stays unlit and misses.
    frames(30);
    EXPECT_EQ(fresh->firing, 0);
    // Overheating ends the burst; when the heat is back with the trigger still held, a new burst starts.
    onServer([&] { ship->setOverheated(true); });
    frames(2);
    EXPECT_EQ(copyOn(client(0), fresh)->firing, 0);
    onServer([&] { ship->setOverheated(false); });
    frames(2);
    EXPECT_EQ(copyOn(client(0), fresh)->firing, 1);
    EXPECT_EQ(target->damageTaken, 0);
    holdButton(0, PlayerInfo::BUTTON_FIRE, false);
    frames(2);
    EXPECT_EQ(copyOn(client(0), fresh)->firing, 0);
}

// The debug damage factor rides on what a player launches: a beam built after it was set hits that much harder,
// on every peer's copy.
TEST_F(OutletWeaponTest, ABeamBuiltForAPlayerWithADamageFactorCarriesIt)
{
    const int32_t plain = outletsOf<OutletContinuous>(*install(Weapon::PLASMA, 3))[0]->damage;
    onServer([&] { playerOf(0)->setDamageFactor(5); });
    auto* beam = outletsOf<OutletContinuous>(*install(Weapon::PLASMA, 3))[0];
    EXPECT_EQ(beam->damage, 5 * plain);
    EXPECT_EQ(copyOn(client(0), beam)->damage, 5 * plain);
}

// A beam rebuilt by a power-up during a burst starts unlit, and a miss leaves it so; the outlet lights itself when
// it takes a target, since setting the target is what lights a beam, without waiting for the next press.
TEST_F(OutletWeaponTest, ABeamRebuiltDuringABurstLightsWhenItTakesATarget)
{
    auto* weapon = install<WeaponContinuousBase>(Weapon::CRAZY, 0);
    holdButton(0, PlayerInfo::BUTTON_FIRE, true);
    frames(3);
    onServer([&] { weapon->setPowerLevel(1); });
    frames(3);
    auto* fresh = outletsOf<OutletContinuous>(*weapon)[0];
    EXPECT_EQ(copyOn(client(0), fresh)->firing, 0) << "nothing in the cone";
    TestCraft* target = craftAt(kShipAt.x, kShipAt.y + 100, 10, true);
    frames(30);
    EXPECT_EQ(fresh->target.get(), circleOf(*target));
    EXPECT_EQ(copyOn(client(0), fresh)->firing, 1);
    EXPECT_GT(target->damageTaken, 0);
    holdButton(0, PlayerInfo::BUTTON_FIRE, false);
    frames(2);
    EXPECT_EQ(copyOn(client(0), fresh)->firing, 0);
}

TEST_F(OutletWeaponTest, TheUziFlashFadesWithinATenthOfASecond)
{
    auto* uzi = install<WeaponUzi>(Weapon::UZI, 0);
    holdButton(0, PlayerInfo::BUTTON_FIRE, true);
    frame();
    holdButton(0, PlayerInfo::BUTTON_FIRE, false);
    frame();
    const WeaponUzi* seen = copyOn(client(0), uzi);
    EXPECT_GT(seen->flashFade.value, 0.8f);
    EXPECT_NEAR(seen->muzzleFlash.xform.transformCoord(V3()).y, copyOn(client(0), ship)->position.y + 15, 2.0f);
    frames(6);
    EXPECT_EQ(seen->flashFade.value, 0);
    EXPECT_EQ(uzi->flashFade.value, 0) << "the server shows no flash";
}

TEST_F(OutletWeaponTest, APlayerWhoJoinsDuringABurstSeesTheBeamsAsTheyAre)
{
    auto* weapon = install<WeaponContinuousBase>(Weapon::LIGHTNING, 20);
    holdButton(0, PlayerInfo::BUTTON_FIRE, true);
    frames(3);
    addPlayer();
    for (OutletContinuous* beam : outletsOf<OutletContinuous>(*weapon)) {
        const OutletContinuous* seen = copyOn(*clients.back(), beam);
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(seen->getClass(), beam->getClass());
        EXPECT_EQ(seen->firing, 1);
        EXPECT_EQ(seen->damage, 500);
        EXPECT_NEAR(seen->angleOffset, beam->angleOffset, 1e-3f);
        EXPECT_NEAR(seen->coneAngle, kPiBy16, 1e-3f);
        EXPECT_NEAR(seen->intensity, 1.0f, 1e-3f);
        EXPECT_NEAR(seen->position.y, beam->position.y, 0.01f);
        ASSERT_NE(seen->beamVisual, nullptr);
    }
}

// Calls that a server (or someone posing as one) sends a client with what no server of the game sends: each is
// refused where it is read, or shows something harmless that goes away.
TEST_F(OutletWeaponTest, HostileOutletAndBeamCallsAreRefusedOrHarmless)
{
    auto* lightning = install<WeaponContinuousBase>(Weapon::LIGHTNING, 0);
    OutletContinuous* beam = outletsOf<OutletContinuous>(*lightning)[0];
    TestCraft* craft = craftAt(0, 0, 20, true);
    frames(2);
    VyrBase* none = nullptr;
    auto ref = [](VyrBase* object) {
        return [object](Packet& p) {
            VyrBase* named = object;
            p.doPointer2(named, &VyrBase::classRecord);
        };
    };
    // A circle that is not a circle; a player record that is a ship.
    EXPECT_TRUE(clientRefuses<RPCOutletContinuousSetTarget>(beam, ref(craft)));
    EXPECT_TRUE(clientRefuses<RPCOutletContinuousSetup>(beam, ref(ship)));
    // No circle at all is a miss: the beam lights up on that client and holds nothing.
    EXPECT_FALSE(clientRefuses<RPCOutletContinuousSetTarget>(beam, ref(none)));
    EXPECT_EQ(copyOn(client(0), beam)->firing, 1);
    EXPECT_EQ(copyOn(client(0), beam)->target.get(), nullptr);
    // Calls aimed at an object of another class.
    EXPECT_TRUE(clientRefuses<RPCOutletContinuousSetFiring>(lightning, [](Packet& p) {
        bool on = true;
        p.doBool(on);
    }));
    EXPECT_TRUE(clientRefuses<RPCWeaponContinuousBaseStartFiring>(beam, [](Packet&) {}));
    EXPECT_TRUE(clientRefuses<RPCWeaponContinuousBaseStopFiring>(craft, [](Packet&) {}));
    EXPECT_FALSE(clientRefuses<RPCWeaponContinuousBaseStopFiring>(lightning, [](Packet&) {}));
    EXPECT_EQ(copyOn(client(0), beam)->firing, 0);

    Weapon* laser = install(Weapon::LASER, 0);
    OutletLaser* ray = outletsOf<OutletLaser>(*laser)[0];
    frames(2);
    EXPECT_TRUE(clientRefuses<RPCOutletLaserSetup>(ray, ref(craft)));
    EXPECT_TRUE(clientRefuses<RPCOutletLaserShowBeam>(laser, [](Packet&) {}));
    // The longest ray a half float carries is shown and goes.
    EXPECT_FALSE(clientRefuses<RPCOutletLaserShowBeam>(ray, [](Packet& p) {
        bool hit = false;
        float length = 131000;
        float angle = -131000;
        p.doBool(hit);
        p.doFloat16(length);
        p.doFloat16(angle);
    }));
    EXPECT_EQ(shownOnClient<LaserBeamVisual>(), 1);

    Weapon* uzi = install(Weapon::UZI, 0);
    OutletUzi* gun = outletsOf<OutletUzi>(*uzi)[0];
    frames(2);
    EXPECT_TRUE(clientRefuses<RPCOutletUziSetup>(gun, ref(ship)));
    EXPECT_TRUE(clientRefuses<RPCOutletUziShowShot>(craft, [](Packet&) {}));
    EXPECT_FALSE(clientRefuses<RPCOutletUziShowShot>(gun, [](Packet& p) {
        V3 from(-131000, 131000, 0);
        V3 to(131000, -131000, 0);
        p.doFloat16(from.x);
        p.doFloat16(from.y);
        p.doFloat16(to.x);
        p.doFloat16(to.y);
    }));
    EXPECT_EQ(shownOnClient<UziStreakVisual>(), 1);
    frames(30);
    renderFrame();
    EXPECT_EQ(shownOnClient<LaserBeamVisual>() + shownOnClient<UziStreakVisual>(), 0);
}

TEST_F(OutletWeaponTest, OutletsOfAWeaponWithoutAPlayerDoNothing)
{
    int32_t outlets = 0;
    onServer([&] {
        for (int32_t type : {Weapon::LIGHTNING, Weapon::LASER, Weapon::UZI}) {
            Weapon* loose = addRegistered(serverController().shipGroup, Weapon::createByType(type),
                                          [](Weapon& made) { made.setPowerLevel(6); });
            outlets += loose->countChildren();
            if (auto* beams = dynamic_cast<WeaponContinuousBase*>(loose)) {
                beams->startFiring();
            }
            for (BasicLink* child = loose->firstChild; child; child = child->next) {
                if (auto* beam = dynamic_cast<OutletContinuous*>(child)) {
                    beam->server_onFire(true);
                } else if (auto* ray = dynamic_cast<OutletLaser*>(child)) {
                    ray->server_onFire();
                } else {
                    dynamic_cast<OutletUzi&>(*child).server_onFire();
                }
            }
            // The server's tick of a weapon needs its player: the loose one goes at once.
            loose->destroy();
        }
    });
    frames(3);
    renderFrame();
    EXPECT_EQ(outlets, 2 + 3 + 5);
    EXPECT_EQ(shots(), 0);
}

}  // namespace outlet_weapons
