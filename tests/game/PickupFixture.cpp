/*
 * Hosts a two-player game with the resource names its objects look up, and hands out living ships
 * on request. The names are declared before the game starts, and teardown removes the peers before
 * the test global.
 */
#include "PickupFixture.h"

#include <string_view>

#include "TestResources.h"

namespace {

// The resources the objects under test look up.
constexpr std::u16string_view kResources[] = {
    u"coin",        u"food",         u"giftbox",   u"giftbow",    u"atom",         u"circleBlur",
    u"key",         u"cavePlant",    u"popcorn",   u"coinSound",  u"eatSmall1",    u"eatSmall2",
    u"eatSmall3",   u"eatLarge1",    u"eatLarge2", u"eatHuge",    u"eatSmalls",    u"eatLarges",
    u"switchWeaponSound", u"powerupWeaponSound", u"satelliteInstall", u"keyCollect", u"plantCollect",
    u"negativeBeep", u"godcorona2", u"fryingPan",
};

}  // namespace

void PickupFixture::SetUp()
{
    GameFixture::SetUp();
    declareTestResources(folder.path, kResources);
    startGame(2);
}

void PickupFixture::TearDown()
{
    // Clients and server go first, so no object in them outlives the test global.
    clients.clear();
    server.reset();
    dropTestGlobal();
    GameFixture::TearDown();
}

PlayerObject* PickupFixture::giveShip(size_t index, const V3& at)
{
    PlayerInfo* player = playerOf(index);
    PlayerObject* ship = spawn<PlayerObject>(&GameController::shipGroup, [&](PlayerObject* s) { s->construct(player); });
    // The ship is constructed for its player first, then made alive and placed. Only x and y of
    // `at` are used.
    onServer([&] {
        ship->local_gotoState(PlayerObject::STATE_ALIVE, 0);
        ship->setPosition(at.x, at.y);
    });
    return ship;
}
