/*
 * Sets up a hosted game with two players and brings their ships into a known state. SetUp declares
 * the resources, starts the game and makes the ships intangible; giveShip later brings one ship
 * into play and finishes through steerShip, which makes server and clients agree on where it is
 * heading. Changes to the server's ships run inside onServer.
 */
#include "support/PickupFixture.h"

#include <string_view>

#include "base/CollisionCircle.h"
#include "support/TestResources.h"

namespace {

// The resources the objects under test look up.
constexpr std::u16string_view kResources[] = {
    u"coin",        u"food",         u"giftbox",   u"giftbow",    u"atom",         u"circleBlur",
    u"key",         u"cavePlant",    u"popcorn",   u"coinSound",  u"eatSmall1",    u"eatSmall2",
    u"eatSmall3",   u"eatLarge1",    u"eatLarge2", u"eatHuge",    u"eatSmalls",    u"eatLarges",
    u"switchWeaponSound", u"powerupWeaponSound", u"satelliteInstall", u"keyCollect", u"plantCollect",
    u"negativeBeep", u"godcorona1", u"godcorona2", u"ringC", u"fryingPan",
    // The ship and what rides on it.
    u"spaceshipClassicPlain", u"spaceshipClassicCockpit", u"spaceshipClassicSpecular", u"exhaustSpaceship",
    u"particleExhaust", u"networkPredictor", u"dock", u"ringA", u"energyPull2", u"overheat", u"explosionPlayer",
    u"debrisPanel", u"sparkB", u"smoke", u"explosion",
    // The beam, laser and uzi weapons; the enemies' standing beams.
    u"crazyBeam", u"lightning", u"plasmaSmooth", u"plasmaNoise", u"laser", u"bulletUzi", u"flare4", u"glint",
    u"crazyBeamMiss", u"crazyBeamHit", u"lightningMiss", u"lightningHit", u"plasmaMiss", u"plasmaHit",
    u"laserWeaponSound", u"uziWeaponSound", u"beam1", u"beam2a", u"beam2b", u"beam3", u"beam4", u"electroBeam1",
    u"electroBeam5", u"taperBeamGold", u"taperBeamBlue", u"taperBeamPink", u"taperBeamRings",
    // The weapons, their bullets and what they show and sound like; the enemies' shots.
    u"bulletIon", u"bulletNeutron", u"bulletGatling", u"bulletMachineGun", u"bulletHyperGun", u"bulletFork",
    u"bulletCorn", u"satelliteMicrogunBullet", u"bulletDroppings", u"bulletBolt1Back", u"bulletBolt1Front",
    u"bulletBolt2Back", u"bulletBolt2Front", u"bulletBolt3", u"bulletBolt4", u"bulletBolt5", u"chick",
    u"chickenLaunch", u"chickDie1", u"chickDie2", u"chickDies", u"chickenDie1", u"chickenDie2", u"chickenDies",
    u"debugGroup", u"flareMy", u"flareSmall", u"flareBig", u"spark", u"feather", u"defaultWeaponSound",
    u"greenWeaponSound", u"forkWeaponSound", u"gatlingSound", u"hypergunWeaponSound", u"machinegunSound",
};

}  // namespace

void PickupFixture::SetUp()
{
    GameFixture::SetUp();
    // Declared before the game starts, so that the names are known when its objects are made.
    declareTestResources(folder.path, kResources);
    startGame(2);
    // Every player's ship waits out of play until a test gives it to its player.
    onServer([&] {
        for (size_t i = 0; i < clients.size(); ++i) {
            playerOf(i)->getShip()->setIntangible(true);
        }
    });
}

void PickupFixture::TearDown()
{
    // The clients go before the server they play on, and the global object is dropped only after
    // both.
    clients.clear();
    server.reset();
    dropTestGlobal();
    GameFixture::TearDown();
}

// Returns the server's ship object, not a client's copy of it.
PlayerObject* PickupFixture::giveShip(size_t index, const V3& at)
{
    PlayerObject* ship = PlayerObject::shipOf(playerOf(index));
    onServer([&] {
        ship->setIntangible(false);
        // The add-ons are emptied before the state changes, so nothing that entering the state
        // might add is removed.
        ship->getAddons()->local_deleteChildren();
        ship->local_gotoState(PlayerObject::STATE_ALIVE, 0);
        ship->getPrimaryCircle()->setEnabled(true);
    });
    steerShip(index, at);
    return ship;
}

void PickupFixture::steerShip(size_t index, const V3& at)
{
    playerOf(index)->inputTarget = at;
    // Each client keeps its own controls for the player, so for player 1 of two the loop sets the
    // target on client 0 and on client 1.
    for (size_t c = 0; c < clients.size(); ++c) {
        playerOf(index, &client(c))->controls.delayedTarget = at;
    }
    // The ship is placed last, when the targets already name the same point, so none of them still
    // holds an older one.
    onServer([&] { PlayerObject::shipOf(playerOf(index))->placeAt(at); });
}
