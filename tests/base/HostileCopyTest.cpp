#include <functional>

#include "support/CraftSession.h"
#include "support/HostileGameFixture.h"
#include "core/ErrorManager.h"
#include "core/Packet.h"
#include "base/Weapon.h"
#include "player/PlayerObject.h"

namespace {

// Copies of objects that a server (or someone posing as one) sends a client; a copy that does not hold is
// refused and leaves the client running with what it had.
class HostileCopy : public CraftSession {
protected:
    // Writes the server's copy of the object with `tamper` applied around the write, then hands the bytes to
    // the client as a message from outside.
    void deliverCopy(VyrBase& object, const std::function<void(bool before)>& tamper)
    {
        Packet written(Packet::KIND_NETWORK);
        onServer([&] {
            uint8_t code = NetRole::COPYOBJ;
            written.doBits(code, 2);
            uint32_t uid = uint32_t(object.objectUID);
            written.doPackedUInt(uid);
            tamper(true);
            object.netReplicate(written);
            tamper(false);
        });
        Packet message(Packet::KIND_NETWORK, written.contentLength());
        message.loadFrom(written.data(), size_t(written.contentLength()));
        onClient([&] { client().processMessage(message); });
    }
};

TEST_F(HostileCopy, ACircleListNamingAnotherKindOfObjectIsRefused)
{
    TestCraft* craft = spawnCraft(true, 0, 0, 1, 5);
    VyrBase* decoy = nullptr;
    onServer([&] {
        decoy = new VyrBase;
        registerNewObject(decoy);
    });
    frames(3);
    TestCraft* copy = copyOn(client(), craft);
    ASSERT_NE(copyOn(client(), decoy), nullptr);
    deliverCopy(*craft, [&](bool before) {
        before ? craft->collisionCircles.addChild(decoy) : craft->collisionCircles.removeChild(decoy);
    });
    EXPECT_EQ(copy->collisionCircles.countChildren(), 1);
    EXPECT_EQ(copyOn(client(), decoy)->getParent(), nullptr);
    // The client goes on with the game.
    onServer([&] { craft->setIntangible(true); });
    frames(3);
    EXPECT_TRUE(copy->intangible);
}

TEST_F(HostileCopy, ADifficultyOutOfRangeIsRefused)
{
    GameController& controller = serverController();
    deliverCopy(controller, [&](bool before) { controller.difficulty = before ? 7 : 0; });
    EXPECT_EQ(controllerOf(client()).difficulty, 0);
    onClient([] { EXPECT_EQ(GameObject::calcFinalPoints(10), 10); });
}

// What a copy of a controller (one a server spawned, with no parts of its own yet) may name as its groups and
// contexts.
struct ControllerPartsCase {
    const char* what;
    std::function<void(GameController& fake, GameController& real, VyrBase& node, TestCraft& craft)> tamper;
    bool taken;
};

TEST_F(HostileCopy, AControllerCopyNamesOnlyDistinctPartsOfItsOwn)
{
    using G = GameController;
    const ControllerPartsCase cases[] = {
        {"a group of another controller's scene", [](G& f, G& r, VyrBase&, TestCraft&) { f.enemyGroup = r.enemyGroup.get(); }, false},
        {"a context of another controller", [](G& f, G& r, VyrBase&, TestCraft&) { f.hud = r.hud.get(); }, false},
        {"a group that is no plain node", [](G& f, G&, VyrBase&, TestCraft& c) { f.shipGroup = &c; }, false},
        {"one node as two groups",
         [](G& f, G&, VyrBase& n, TestCraft&) {
             f.enemyGroup = &n;
             f.deferredGroup = &n;
         },
         false},
        {"a free node as a group", [](G& f, G&, VyrBase& n, TestCraft&) { f.enemyGroup = &n; }, true},
    };
    TestCraft* craft = spawnCraft(true, 0, 0, 1, 5);
    GameController* fake = nullptr;
    VyrBase* node = nullptr;
    onServer([&] {
        fake = new GameController;
        registerNewObject(fake);
        node = new VyrBase;
        registerNewObject(node);
    });
    frames(3);
    GameController* seen = copyOn(client(), fake);
    ASSERT_NE(seen, nullptr);
    for (const ControllerPartsCase& c : cases) {
        SCOPED_TRACE(c.what);
        deliverCopy(*fake, [&](bool before) {
            if (before) {
                c.tamper(*fake, serverController(), *node, *craft);
            } else {
                for (G::Group G::*group : G::kGroups) {
                    fake->*group = nullptr;
                }
                fake->deferredGroup = nullptr;
                fake->hud = nullptr;
            }
        });
        EXPECT_EQ(seen->enemyGroup.get() != nullptr, c.taken);
        EXPECT_EQ(seen->hud.get(), nullptr);
        EXPECT_EQ(seen->shipGroup.get(), nullptr);
    }
}

// What a copy of a ship (one a server spawned, never set up) may name as its add-on and dock containers; the
// children its copy carries are adopted first.
struct ShipPartsCase {
    const char* what;
    std::function<void(PlayerObject& ship, VyrBase& first, VyrBase& second, VyrBase& craft)> tamper;
    bool taken;
};

TEST_F(HostileCopy, AShipCopyNamesTwoPlainContainersOfItsOwn)
{
    PlayerObject* realShip = PlayerObject::shipOf(playerOf(0));
    const ShipPartsCase cases[] = {
        {"one node as both",
         [](PlayerObject& s, VyrBase& a, VyrBase&, VyrBase&) {
             s.addChild(&a);
             s.addons.set(&a);
             s.docks.set(&a);
         },
         false},
        {"another ship's node", [&](PlayerObject& s, VyrBase&, VyrBase&, VyrBase&) { s.addons.set(realShip->getAddons()); },
         false},
        {"a container that is no plain node",
         [](PlayerObject& s, VyrBase&, VyrBase&, VyrBase& c) {
             s.addChild(&c);
             s.addons.set(&c);
         },
         false},
        {"two nodes of its own",
         [](PlayerObject& s, VyrBase& a, VyrBase& b, VyrBase&) {
             s.addChild(&a);
             s.addChild(&b);
             s.addons.set(&a);
             s.docks.set(&b);
         },
         true},
    };
    for (const ShipPartsCase& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerObject* stray = nullptr;
        VyrBase* made[3] = {};
        onServer([&] {
            stray = new PlayerObject;
            registerNewObject(stray);
            made[0] = new VyrBase;
            made[1] = new VyrBase;
            made[2] = new TestCraft;
            for (VyrBase* object : made) {
                registerNewObject(object);
            }
        });
        frames(3);
        deliverCopy(*stray, [&](bool before) {
            if (before) {
                c.tamper(*stray, *made[0], *made[1], *made[2]);
                return;
            }
            while (stray->firstChild) {
                stray->removeChild(static_cast<VyrBase*>(stray->firstChild));
            }
            stray->addons.set(nullptr);
            stray->docks.set(nullptr);
        });
        const PlayerObject* seen = copyOn(client(), stray);
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(seen->getAddons() != nullptr, c.taken);
        EXPECT_EQ(seen->getDocks() != nullptr, c.taken);
    }
}

// Calls of a server that reach objects that cannot take them; each is dropped and the client goes on.
using HostileCalls = HostileGameFixture;

TEST_F(HostileCalls, AShipNeverSetUpTakesNoWeaponNorRingAndFiresNothing)
{
    PlayerObject* stray = nullptr;
    onServer([&] {
        stray = new PlayerObject;
        registerNewObject(stray);
        serverController().shipGroup->local_addChild(stray);
        stray->installWeapon(Weapon::HYPERGUN, 3);
        stray->giveInvulnerability(2.0f);
        stray->local_gotoState(PlayerObject::STATE_WAITING, 0);
    });
    frames(3);
    for (NetRole* role : {static_cast<NetRole*>(&serverRole()), static_cast<NetRole*>(&client())}) {
        auto* seen = dynamic_cast<PlayerObject*>(role->lookupObject(stray->objectUID));
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(seen->getWeapon(), nullptr);
        EXPECT_EQ(seen->getAddons(), nullptr);
    }
    // A weapon without a player fires shots of no player and pushes no ship back (it goes at once: the
    // server's own tick is not the case here).
    int32_t shots = 0;
    onServer([&] {
        Weapon* loose = addRegistered(serverController().shipGroup, Weapon::createByType(Weapon::HYPERGUN),
                                      [](Weapon& made) { made.setPowerLevel(0); });
        loose->fire(V3(0, 0, 0), 0);
        shots = serverController().playerBulletGroup->countChildren();
        loose->destroy();
    });
    frames(3);
    renderFrame();
    EXPECT_GT(shots, 0);
    EXPECT_EQ(controllerOf(client()).playerBulletGroup->countChildren(), shots);
}

// A host sets aside what it names, an enemy or not (here a player's ship), and brings it back among the enemies at
// its next step, on every peer.
TEST_F(HostileCalls, AHostSetsAsideWhatItNamesAndBringsItAmongTheEnemies)
{
    PlayerShip* ship = playerOf(0)->getShip();
    ASSERT_NE(ship, nullptr);
    onServer([&] { serverController().addEnemyDeferred(ship); });
    frames(3);
    for (NetRole* role : {static_cast<NetRole*>(&serverRole()), static_cast<NetRole*>(&client())}) {
        const VyrBase* seen = role->lookupObject(ship->objectUID);
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(seen->getParent(), controllerOf(*role).enemyGroup.get());
    }
}

// A host that sets a record up again gives it a new ship on every peer, as the first set-up did; the first ship
// flies on beside it. (A set-up before the world has arrived is a call before the world, which a joining game refuses
// whole.)
TEST_F(HostileCalls, ARepeatedSetUpOfAPlayerRecordGivesEveryPeerTheSameNewShip)
{
    PlayerInfo* record = playerOf(0);
    PlayerShip* ship = record->getShip();
    const int32_t first = ship->objectUID;
    const int32_t ships = serverController().shipGroup->countChildren();
    onServer([&] { record->construct(record->connectionId, record->playerId, record->name); });
    frames(3);
    ASSERT_NE(record->getShip(), nullptr);
    EXPECT_NE(record->getShip()->objectUID, first);
    EXPECT_EQ(serverController().shipGroup->countChildren(), ships + 1);
    ASSERT_NE(playerOf(0, &client())->getShip(), nullptr);
    EXPECT_EQ(playerOf(0, &client())->getShip()->objectUID, record->getShip()->objectUID);
    EXPECT_NE(client().lookupObject(first), nullptr);
    EXPECT_EQ(controllerOf(client()).shipGroup->countChildren(), ships + 1);
}

}  // namespace
