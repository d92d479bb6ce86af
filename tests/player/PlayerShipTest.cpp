#include <cmath>
#include <initializer_list>

#include "appdata/Global.h"
#include "base/CollisionCircle.h"
#include "base/MissionTally.h"
#include "base/SessionLook.h"
#include "base/SessionTexts.h"
#include "base/Weapon.h"
#include "core/ErrorManager.h"
#include "effects/FloatingText.h"
#include "effects/SpaceshipExhaust.h"
#include "effects/SpriteQuad.h"
#include "language/TextIds.h"
#include "objects/InvulnerabilityRing.h"
#include "objects/PlayerDock.h"
#include "objects/Satellite.h"
#include "objects/SpinShield.h"
#include "player/PlayerObjectCalls.h"
#include "support/FatalMessage.h"
#include "support/PickupFixture.h"
#include "support/WaveHeld.h"

namespace {

// A weapon whose every shot costs a quarter of the reserve (the first of a press an eighth).
class HotGun : public Weapon {
    VYR_CLASS(HotGun)
public:
    HotGun()
    {
        shotInterval = 0.2;
        heatCost = 0.25f;
    }
    void local_fire(const V3& at, float) override
    {
        ++shots;
        lastShotFrom = at;
    }

    int shots = 0;
    V3 lastShotFrom;
};

VYR_REGISTER(HotGun, Weapon);

class PlayerShipTest : public PickupFixture {
protected:
    // Player `index`'s ship starting over: waiting, then flying in to the point.
    PlayerObject* launchShip(size_t index, const V3& at)
    {
        PlayerObject* ship = PlayerObject::shipOf(playerOf(index));
        playerOf(index)->inputTarget = at;
        onServer([&] { ship->local_gotoState(PlayerObject::STATE_WAITING, 0); });
        return ship;
    }

    std::vector<NetRole*> roles() { return {&serverRole(), &client(0), &client(1)}; }

    // Runs the check on the ship's copy in every world.
    template <class Check>
    void everywhere(const PlayerObject* ship, Check check)
    {
        for (NetRole* role : roles()) {
            PlayerObject* copy = copyOn(*role, ship);
            ASSERT_NE(copy, nullptr);
            check(*copy, *role);
        }
    }

    // A crash into the terrain, as the server's terrain test reports it.
    void crash(PlayerObject* ship)
    {
        onServer([&] { ship->onCrash(ship->getPrimaryCircle(), nullptr); });
        frames(2);
    }

    // The drawn position is the target pushed straight back along the heading by the recoil (as it was before
    // the recoil's last step).
    static void expectPushedBack(const PlayerObject& ship)
    {
        const V3 offset = ship.position - ship.target;
        const V3 along = V3::fromAngle(ship.heading);
        EXPECT_NEAR(offset.x * along.y - offset.y * along.x, 0, 0.01f);
        EXPECT_LE(offset.x * along.x + offset.y * along.y, ship.recoil.value + 0.01f);
    }

    // The live effects of class T in a role's top effect group.
    template <class T>
    static int32_t effectsOf(NetRole& role)
    {
        int32_t count = 0;
        for (BasicLink* child = controllerOf(role).topEffectGroup->firstChild; child; child = child->next) {
            count += dynamic_cast<T*>(static_cast<VyrBase*>(child)) != nullptr ? 1 : 0;
        }
        return count;
    }

    void setGameType(int32_t type)
    {
        for (NetRole* role : roles()) {
            role->gameType = type;
        }
    }
};

TEST_F(PlayerShipTest, EntersFromBehindItsTargetAndIsInvulnerableForThreeSeconds)
{
    PlayerObject* ship = launchShip(0, V3(0, 40, 0));
    frames(2);
    everywhere(ship, [](PlayerObject& s, NetRole&) { EXPECT_EQ(s.state, PlayerObject::STATE_WAITING); });
    ASSERT_TRUE(runUntil([&] { return ship->state == PlayerObject::STATE_FLYIN; }, 70));
    frames(2);
    // The ship comes in along its heading (the starfield's direction), pushed far back behind its target.
    EXPECT_LT(ship->recoil.value, -100);
    expectPushedBack(*ship);
    everywhere(ship, [](PlayerObject& s, NetRole&) {
        EXPECT_EQ(s.state, PlayerObject::STATE_FLYIN);
        EXPECT_TRUE(s.isInvulnerable());
        EXPECT_TRUE(s.getPrimaryCircle()->enabled);
    });
    ASSERT_TRUE(runUntil([&] { return ship->state == PlayerObject::STATE_ALIVE; }, 70));
    frames(2);
    everywhere(ship, [](PlayerObject& s, NetRole&) {
        EXPECT_EQ(s.state, PlayerObject::STATE_ALIVE);
        EXPECT_TRUE(s.isInvulnerable());
    });
    EXPECT_NEAR(ship->position.x, 0, 1.0f);
    EXPECT_NEAR(ship->position.y, 40, 0.01f);
    // The ring lasts three seconds from the start of the fly-in.
    frames(100);
    EXPECT_TRUE(ship->isInvulnerable());
    ASSERT_TRUE(runUntil([&] { return !ship->isInvulnerable(); }, 30));
    frames(2);
    everywhere(ship, [](PlayerObject& s, NetRole&) {
        EXPECT_FALSE(s.isInvulnerable());
        EXPECT_EQ(s.getAddons()->firstChild, nullptr);
    });
}

TEST_F(PlayerShipTest, FliesToItsTargetInsideThePlayAreaAndOtherPlayersSeeItBank)
{
    PlayerObject* ship = giveShip(1, V3(0, 0, 0));
    frames(3);
    PlayerObject* seen = copyOn(client(0), ship);
    // The ship faces the starfield's direction; flying across it banks the drawing, to one side and back.
    const V3 across = V3::fromAngle(ship->heading + 3.14159265f / 2);
    for (int i = 0; i < 20; ++i) {
        playerOf(1)->inputTarget = playerOf(1)->inputTarget + across * 4;
        frame();
    }
    EXPECT_NEAR(seen->target.x, ship->target.x, 4.1f);
    EXPECT_NEAR(seen->target.y, ship->target.y, 4.1f);
    EXPECT_LT(seen->bank, -0.9f);
    EXPECT_LT(seen->visual.effectiveBank, 0);
    frames(30);
    EXPECT_FLOAT_EQ(seen->bank, 0);
    EXPECT_NEAR(seen->target.x, ship->target.x, 0.1f);
    EXPECT_NEAR(seen->target.y, ship->target.y, 0.1f);
    for (int i = 0; i < 20; ++i) {
        playerOf(1)->inputTarget = playerOf(1)->inputTarget - across * 4;
        frame();
    }
    EXPECT_GT(seen->bank, 0.9f);

    playerOf(1)->inputTarget = V3(5000, -5000, 0);
    frames(3);
    // The bottom right corner of the play area, pushed out of the lives panel that stands there.
    const WorldRect play = serverController().playRect;
    EXPECT_FLOAT_EQ(ship->target.x, play.right);
    EXPECT_GT(ship->target.y, play.bottom);
    EXPECT_EQ(ship->target, serverController().keptInPlay(V3(5000, -5000, 0)));
    EXPECT_NEAR(seen->target.x, play.right, 0.5f);
}

TEST_F(PlayerShipTest, FiringHeatsTheShipUntilItOverheatsThenItCoolsBackToFull)
{
    PlayerObject* ship = giveShip(0, V3(0, 0, 0));
    HotGun* gun = spawn<HotGun>(&GameController::shipGroup, [&](HotGun* g) { g->install(playerOf(0)); });
    frames(12);
    holdButton(0, PlayerInfo::BUTTON_FIRE, true);
    ASSERT_TRUE(runUntil([&] { return ship->isOverheated(); }, 200));
    const int shots = gun->shots;
    frames(2);
    everywhere(ship, [](PlayerObject& s, NetRole&) { EXPECT_TRUE(s.isOverheated()); });
    // "OVERHEAT!" rises over the ship where the game is shown.
    EXPECT_EQ(effectsOf<FloatingText>(client(0)), 1);
    EXPECT_EQ(effectsOf<FloatingText>(serverRole()), 0);
    // Still holding fire: an overheated ship does not fire, and cools at 0.35 of the reserve per second
    // until the reserve is full again (about 2.86 s from empty).
    frames(160);
    EXPECT_EQ(gun->shots, shots);
    EXPECT_TRUE(ship->isOverheated());
    EXPECT_GT(ship->getHeatReserve(), 0.9f);
    holdButton(0, PlayerInfo::BUTTON_FIRE, false);
    ASSERT_TRUE(runUntil([&] { return !ship->isOverheated(); }, 20));
    frames(2);
    everywhere(ship, [](PlayerObject& s, NetRole&) {
        EXPECT_FALSE(s.isOverheated());
        EXPECT_EQ(s.heatReserve, PlayerObject::kFullReserve);
    });
    holdButton(0, PlayerInfo::BUTTON_FIRE, true);
    frames(2);
    EXPECT_GT(gun->shots, shots);
}

TEST_F(PlayerShipTest, TheShipsOwnWeaponFiresFromWhereTheShipStandsInThatFrame)
{
    PlayerObject* ship = giveShip(0, V3(0, 0, 0));
    HotGun* gun = spawn<HotGun>(&GameController::shipGroup, [&](HotGun* g) { g->install(playerOf(0)); });
    onServer([&] {
        serverController().shipGroup->removeChild(gun);
        ship->addChild(gun);
        ship->weapon.set(gun);
    });
    frames(12);
    holdButton(0, PlayerInfo::BUTTON_FIRE, true);
    // The ship moves on every frame; each shot leaves from the ship as it is placed in the frame of the shot.
    for (int i = 0; i < 30; ++i) {
        const int shots = gun->shots;
        playerOf(0)->inputTarget = playerOf(0)->inputTarget + V3(6, 0, 0);
        frame();
        if (gun->shots > shots) {
            EXPECT_NEAR(gun->lastShotFrom.x, ship->target.x, 0.5f) << i;
        }
    }
    EXPECT_GT(gun->shots, 1);
}

TEST_F(PlayerShipTest, ASmallerKickDuringALargerRecoilIsIgnored)
{
    PlayerObject* ship = giveShip(0, V3(0, 0, 0));
    frames(2);
    onServer([&] { ship->kick(-400, 1.0f); });
    frames(2);
    onServer([&] { ship->kick(-8, 4.0f); });
    frames(2);
    everywhere(ship, [](PlayerObject& s, NetRole&) {
        EXPECT_LT(s.recoil.value, -300);
        EXPECT_FLOAT_EQ(s.recoil.speed, 1.0f);
    });
    expectPushedBack(*ship);
    ASSERT_TRUE(runUntil([&] { return std::fabs(ship->recoil.value) < 8; }, 120));
    onServer([&] { ship->kick(-8, 4.0f); });
    EXPECT_FLOAT_EQ(ship->recoil.value, -8);
    frames(1);
    EXPECT_FLOAT_EQ(ship->recoil.speed, 4.0f);
    ASSERT_TRUE(runUntil([&] { return ship->recoil.value == 0; }, 20));
}

TEST(PlayerShipLevels, ADeathCostsFourLevelsOrFiveAboveTenButNeverMoreThanHalf)
{
    const struct {
        int32_t level;
        bool bossWave;
        int32_t after;
    } cases[] = {{0, false, 0},  {1, false, 0},  {3, false, 1},  {8, false, 4}, {10, false, 6},
                 {11, false, 6}, {20, false, 15}, {30, false, 25}, {0, true, 2},  {1, true, 2},
                 {3, true, 2},   {8, true, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(PlayerObject::levelAfterDeath(c.level, c.bossWave), c.after) << c.level << " " << c.bossWave;
    }
}

TEST_F(PlayerShipTest, AHitKillsTheShipWhichLosesALifeAndLevelsThenComesBackInvulnerable)
{
    PlayerObject* ship = giveShip(0, V3(0, 0, 0));
    int32_t& taken = serverController().tallyCurrent.counters[MissionTally::kFirstWeapon + Weapon::HYPERGUN];
    const int32_t takenBefore = taken;
    onServer([&] { ship->installWeapon(Weapon::HYPERGUN, 8); });
    frames(3);
    crash(ship);
    // The solo mission's tally counts the weapon taken up and again at its lower level after the death.
    EXPECT_EQ(taken, takenBefore + 2);
    everywhere(ship, [&](PlayerObject& s, NetRole& role) {
        EXPECT_EQ(s.state, PlayerObject::STATE_DYING);
        EXPECT_FALSE(s.getPrimaryCircle()->enabled);
        EXPECT_EQ(playerOf(0, &role)->lives, 4);
        ASSERT_NE(s.getWeapon(), nullptr);
        EXPECT_EQ(s.getWeapon()->type, Weapon::HYPERGUN);
        EXPECT_EQ(s.getWeapon()->getPowerLevel(), 4);
        EXPECT_EQ(controllerOf(role).waveStats.livesLost, 1);
    });
    // A dying ship takes no more hits.
    crash(ship);
    EXPECT_EQ(playerOf(0)->lives, 4);

    // A second later it waits, flies in a second after that and is alive a second later.
    ASSERT_TRUE(runUntil([&] { return ship->state == PlayerObject::STATE_ALIVE; }, 200));
    frames(2);
    everywhere(ship, [&](PlayerObject& s, NetRole& role) {
        EXPECT_EQ(s.state, PlayerObject::STATE_ALIVE);
        EXPECT_TRUE(s.isInvulnerable());
        EXPECT_TRUE(s.getPrimaryCircle()->enabled);
        EXPECT_EQ(playerOf(0, &role)->lives, 4);
    });
    // The ring protects it.
    crash(ship);
    EXPECT_EQ(ship->state, PlayerObject::STATE_ALIVE);
    EXPECT_EQ(playerOf(0)->lives, 4);
}

TEST_F(PlayerShipTest, WithoutLivesTheShipWaitsForFireToPlayAlongInANetworkGame)
{
    setGameType(2);
    PlayerObject* ship = giveShip(0, V3(0, 0, 0));
    onServer([&] { playerOf(0)->setLives(1); });
    frames(2);
    crash(ship);
    everywhere(ship, [&](PlayerObject&, NetRole& role) { EXPECT_TRUE(playerOf(0, &role)->outOfGame); });
    ASSERT_TRUE(runUntil([&] { return ship->state == PlayerObject::STATE_OUT; }, 70));
    frames(2);
    everywhere(ship, [](PlayerObject& s, NetRole&) { EXPECT_EQ(s.state, PlayerObject::STATE_OUT); });
    // Fire outside a running wave does nothing; during one the ship starts over.
    holdButton(0, PlayerInfo::BUTTON_FIRE, true);
    frames(3);
    EXPECT_EQ(ship->state, PlayerObject::STATE_OUT);
    holdButton(0, PlayerInfo::BUTTON_FIRE, false);
    frame();
    WaveHeld wave;
    serverController().currentWave.set(&wave);
    serverController().state = GameController::STATE_WAVE_IN_PROGRESS;
    // The press arrives as an input message of the next frame would.
    holdButton(0, PlayerInfo::BUTTON_FIRE, true);
    playerOf(0)->lastInputFrame = vyr->frameCounter + 1;
    frames(2);
    everywhere(ship, [](PlayerObject& s, NetRole&) { EXPECT_EQ(s.state, PlayerObject::STATE_WAITING); });
    holdButton(0, PlayerInfo::BUTTON_FIRE, false);
    ASSERT_TRUE(runUntil([&] { return ship->state == PlayerObject::STATE_ALIVE; }, 150));
    EXPECT_TRUE(ship->isInvulnerable());
}

TEST_F(PlayerShipTest, APlayerOutOfLivesDuringAWaveIsToldHowToPlayAlong)
{
    setGameType(2);
    WaveHeld wave;
    serverController().currentWave.set(&wave);
    for (NetRole* role : roles()) {
        controllerOf(*role).state = GameController::STATE_WAVE_IN_PROGRESS;
    }
    // The hint line of each client holds a mark, so that a hint written over it shows.
    const std::u16string kUntouched = u"untouched";
    const auto hint = [&](NetRole& role) -> std::u16string& {
        return controllerOf(role).look.messages[size_t(SessionLook::slotOf(9))].text;
    };
    PlayerObject* ship = giveShip(0, V3(0, 0, 0));
    onServer([&] { playerOf(0)->setLives(1); });
    frames(2);
    crash(ship);
    hint(client(0)) = hint(client(1)) = kUntouched;
    ASSERT_TRUE(runUntil([&] { return ship->state == PlayerObject::STATE_OUT; }, 70));
    frames(2);
    EXPECT_NE(hint(client(0)), kUntouched);
    std::u16string expected;
    onClient([&] { expected = sessionText(TXT_TIPZOMBIE); });
    EXPECT_EQ(hint(client(0)), expected);
    EXPECT_EQ(hint(client(1)), kUntouched) << "only the player who lost";
}

TEST_F(PlayerShipTest, InASoloGameTheLastDeathLeavesTheShipDying)
{
    PlayerObject* ship = giveShip(0, V3(0, 0, 0));
    onServer([&] { playerOf(0)->setLives(1); });
    frames(2);
    crash(ship);
    frames(120);
    everywhere(ship, [&](PlayerObject& s, NetRole& role) {
        EXPECT_EQ(s.state, PlayerObject::STATE_DYING);
        EXPECT_TRUE(playerOf(0, &role)->outOfGame);
        EXPECT_EQ(playerOf(0, &role)->lives, 0);
    });
}

TEST_F(PlayerShipTest, ALooseSatelliteDocksIntoTheNearestUsableDock)
{
    PlayerObject* ship = giveShip(0, V3(0, 0, 0));
    frames(2);
    std::vector<PlayerDock*> docks;
    for (BasicLink* child = ship->getDocks()->firstChild; child; child = child->next) {
        docks.push_back(static_cast<PlayerDock*>(child));
    }
    ASSERT_EQ(docks.size(), 6u);
    // Without the unlockables only the two front docks take satellites.
    for (size_t i = 0; i < docks.size(); ++i) {
        EXPECT_EQ(docks[i]->locked, i != 0 && i != 2) << i;
    }
    // The docks turn with the ship's heading.
    const V3 place = V3(-20, 50, 0).rotateZ(ship->heading);
    EXPECT_NEAR(docks[0]->position.x, place.x, 0.01f);
    EXPECT_NEAR(docks[0]->position.y, place.y, 0.01f);
    Satellite* satellite = spawn<Satellite>(&GameController::satelliteGroup, [&](Satellite* s) {
        s->kind = 1;
        s->launch(place);
    });
    frames(2);
    EXPECT_EQ(docks[0]->getSatellite(), satellite);
    EXPECT_EQ(satellite->getDock(), docks[0]);
    for (NetRole* role : roles()) {
        EXPECT_EQ(copyOn(*role, docks[0])->getSatellite(), copyOn(*role, satellite));
    }
    // A death gives the satellite back to the sky.
    crash(ship);
    everywhere(ship, [&](PlayerObject&, NetRole& role) {
        EXPECT_EQ(copyOn(role, docks[0])->getSatellite(), nullptr);
    });
}

TEST_F(PlayerShipTest, ASpinShieldOrbitsTheShipOnEveryPeerAndAddsAPlayerCircle)
{
    PlayerObject* ship = giveShip(0, V3(0, -100, 0));
    const int32_t before = controllerOf(client(0)).playerCircles.countChildren();
    SpinShield* shield = spawn<SpinShield>(&GameController::effectGroup,
                                           [&](SpinShield* s) { s->construct(playerOf(0), 80, 2, 0); });
    // A host decides its shields: one of orbit radius 0 is bent by its width over 0, sits on the ship, and the game
    // plays on.
    SpinShield* still =
        spawn<SpinShield>(&GameController::effectGroup, [&](SpinShield* s) { s->construct(playerOf(0), 0, 2, 0); });
    frames(30);
    for (NetRole* role : roles()) {
        SpinShield* copy = copyOn(*role, shield);
        ASSERT_NE(copy, nullptr);
        EXPECT_NEAR((copy->position - copyOn(*role, ship)->position).length(), 80, 0.5f);
        EXPECT_NEAR(copy->orbitAngle, shield->orbitAngle, 0.05f);
        SpinShield* stillCopy = copyOn(*role, still);
        ASSERT_NE(stillCopy, nullptr);
        EXPECT_TRUE(std::isinf(static_cast<SpriteQuad*>(stillCopy->pSkin)->bend));
        EXPECT_EQ(stillCopy->position, copyOn(*role, ship)->position);
    }
    EXPECT_EQ(controllerOf(client(0)).playerCircles.countChildren(), before + 2);
}

TEST_F(PlayerShipTest, AWeaponNumberOutsideTheWeaponsFailsTheMessageAndChangesNothing)
{
    FatalErrorTrap trap;
    PlayerObject* ship = giveShip(0, V3(0, 0, 0));
    onServer([&] { ship->installWeapon(Weapon::ION, 3); });
    frames(3);
    for (int32_t bad : {static_cast<int32_t>(Weapon::NONE), -1, 1000}) {
        RPCPlayerObjectInstallWeapon call(ship, bad, 2);
        onServer([&] { serverRole().queueRPC(call); });
        frames(3);
    }
    everywhere(ship, [](PlayerObject& s, NetRole&) {
        ASSERT_NE(s.getWeapon(), nullptr);
        EXPECT_EQ(s.getWeapon()->type, Weapon::ION);
        EXPECT_EQ(s.getWeapon()->getPowerLevel(), 3);
    });
}

TEST_F(PlayerShipTest, TheBankingFlamesBurnWithDetailAndNeverUnderWater)
{
    struct Case {
        int32_t planet;
        int32_t detail;
        bool drawn;
    };
    // Planet 3 shows the water layer.
    for (const Case& c : {Case{0, 1, true}, Case{0, 0, false}, Case{3, 1, false}}) {
        SCOPED_TRACE(::testing::Message() << c.planet << " " << c.detail);
        global->gameConfiguration.set(GameConfiguration::Option::Detail, c.detail);
        controllerOf(client(0)).sceneryPlanet = c.planet;
        bool drawn = false;
        onClient([&] { drawn = PlayerObject::shipOf(playerOf(0, &client(0)))->visual.drawsFlames(); });
        EXPECT_EQ(drawn, c.drawn);
    }
}

} // namespace

// Under water the ships' flames burn at half the length and an eighth of the power, and their puffs let air
// bubbles go; in open space neither.
TEST_F(PlayerShipTest, UnderWaterTheExhaustBurnsShorterAndBubbles)
{
    global->gameConfiguration.set(GameConfiguration::Option::Detail, 1);
    PlayerObject* ship = giveShip(1, V3(0, 0, 0));
    struct Row {
        int32_t planet;
        bool bubbles;
    };
    float openFlame = 0;
    for (const Row& row : {Row{0, false}, Row{3, true}}) {
        SCOPED_TRACE(row.planet);
        for (NetRole* role : roles()) {
            controllerOf(*role).sceneryPlanet = row.planet;
        }
        frames(60);
        const SpaceshipExhaust& exhaust = copyOn(client(0), ship)->visual.exhaust;
        EXPECT_EQ(exhaust.bubbleLayer.firstChild != nullptr, row.bubbles);
        if (row.planet == 0) {
            openFlame = exhaust.flameLength;
        } else {
            EXPECT_FLOAT_EQ(exhaust.flameLength, openFlame / 2);
            EXPECT_LT(exhaust.particleDistance, 100 * 0.125f * 2);
        }
    }
}

TEST_F(PlayerShipTest, AShipWhoseFirstCircleIsNotPrimaryIsFatal)
{
    PlayerObject* ship = giveShip(0, V3(0, 0, 0));
    auto* primary = static_cast<CollisionCircle*>(ship->collisionCircles.firstChild);
    primary->collectsPickups = false;
    onServer([&] {
        const std::u16string message = fatalMessage([&] { ship->tick(0, 0.01); });
        EXPECT_NE(message.find(
                      u"Statement: primary->bPrimary\n Function: PlayerObject::tick()\n File: PlayerObject.cpp"),
                  std::u16string::npos)
            << wideToUtf8(message);
    });
    primary->collectsPickups = true;
}

// A host may send a ship's set-up again: every peer builds the ship's parts once more, and the ship plays on through
// a death and back, and leaves the game with all its parts.
TEST_F(PlayerShipTest, ASecondSetUpOfAShipLeavesItPlayingOnEveryPeer)
{
    PlayerObject* ship = giveShip(0, V3(0, 0, 0));
    frames(3);
    onServer([&] { ship->construct(playerOf(0)); });
    frames(3);
    everywhere(ship, [&](PlayerObject& s, NetRole& role) {
        EXPECT_EQ(PlayerObject::shipOf(playerOf(0, &role)), &s);
        ASSERT_NE(s.getPrimaryCircle(), nullptr);
        EXPECT_TRUE(s.getPrimaryCircle()->collectsPickups);
    });
    ASSERT_TRUE(runUntil([&] { return ship->state == PlayerObject::STATE_ALIVE; }, 400));
    runUntil([&] { return !ship->isInvulnerable(); }, 400);
    crash(ship);
    EXPECT_EQ(playerOf(0)->lives, 4);
    ASSERT_TRUE(runUntil([&] { return ship->state == PlayerObject::STATE_ALIVE; }, 400));
    onServer([&] { ship->installWeapon(Weapon::ION, 3); });
    onServer([&] { ship->giveInvulnerability(1.0f); });
    frames(3);
    everywhere(ship, [](PlayerObject& s, NetRole&) {
        EXPECT_EQ(s.state, PlayerObject::STATE_ALIVE);
        ASSERT_NE(s.getWeapon(), nullptr);
        EXPECT_EQ(s.getWeapon()->type, Weapon::ION);
    });
    onServer([&] { ship->destroy(); });
    frames(3);
}
