// The debug console's game commands on a solo game played by the net manager with its roles.
#include "base/Weapon.h"
#include "frontend/MenuFixture.h"
#include "online/ContextNetManager.h"
#include "online/GameDebugCommands.h"
#include "online/NetManagerClient.h"
#include "online/NetManagerServer.h"
#include "player/PlayerObject.h"
#include "scene/Console.h"
#include "session/MyRootObject.h"

namespace {

class GameDebugCommandsTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        global->profileManager.addProfile(u"Ava");
        screen = show(new ContextNetManager(NetHost::GAME_LOCAL, false, false));
        for (int i = 0; i < 100 && screen->state != ContextNetManager::STATE_PLAYING; ++i) {
            frame();
        }
        ASSERT_EQ(screen->state, ContextNetManager::STATE_PLAYING);
        frame();
    }

    bool run(const std::u16string& command) { return GameDebugCommands::run(command, screen, *vyr->pConsole); }

    // The client's copy of the player's record and ship.
    PlayerInfo* player() const
    {
        PlayerInfo* found = nullptr;
        dynamic_cast<MyRootObject*>(screen->client->root)->forEachRecord([&](PlayerInfo* p) {
            found = p->isPlaceholder() ? nullptr : p;
            return found != nullptr;
        });
        return found;
    }
    PlayerObject* ship() const { return PlayerObject::shipOf(player()); }

    ContextNetManager* screen = nullptr;
};

}  // namespace

TEST_F(GameDebugCommandsTest, EachCommandReachesTheClientsCopyOfThePlayer)
{
    vyr->bDebugLocked = false;
    ASSERT_TRUE(player() && ship());
    EXPECT_TRUE(run(u"god"));
    EXPECT_TRUE(run(u"weapon 3 20"));
    EXPECT_TRUE(run(u"damage 50"));
    frame();
    EXPECT_TRUE(ship()->isInvulnerable());
    ASSERT_TRUE(ship()->getWeapon());
    EXPECT_EQ(ship()->getWeapon()->type, 3);
    EXPECT_EQ(ship()->getWeapon()->getPowerLevel(), 20);
    EXPECT_EQ(player()->damageFactor, 50);
    EXPECT_EQ(vyr->pConsole->getLines().back(), u"damage 50: 1 players.");
}

TEST_F(GameDebugCommandsTest, BadNumbersOnlyShowTheUsage)
{
    vyr->bDebugLocked = false;
    const Weapon* installed = ship()->getWeapon();
    for (const char16_t* command :
         {u"weapon 13 1", u"weapon 1", u"weapon 1 2 3", u"weapon -1 2", u"weapon 1 x", u"damage 0", u"damage 1001",
          u"damage 2.5", u"satellite 4", u"satellite -1", u"satellite"}) {
        EXPECT_TRUE(run(command)) << wideToUtf8(command);
        EXPECT_TRUE(vyr->pConsole->getLines().back().starts_with(u"Usage: ")) << wideToUtf8(command);
    }
    frame();
    EXPECT_EQ(player()->damageFactor, 1);
    EXPECT_EQ(ship()->getWeapon(), installed) << "no weapon was installed";
}

// A peer joining a network game later would not learn the factor and would deal plain damage on its copy of the
// world, so network games refuse it; the other commands change replicated state and stay.
TEST_F(GameDebugCommandsTest, NetworkGamesRefuseTheDamageFactor)
{
    vyr->bDebugLocked = false;
    for (int32_t type : {NetHost::GAME_LOCAL_NETWORK, NetHost::GAME_INTERNET}) {
        screen->server->gameType = type;
        EXPECT_TRUE(run(u"damage 50"));
        EXPECT_EQ(vyr->pConsole->getLines().back(), u"damage: only in games played at one machine.");
    }
    screen->server->gameType = NetHost::GAME_LOCAL;
    EXPECT_TRUE(run(u"god"));
    EXPECT_EQ(vyr->pConsole->getLines().back(), u"god: 1 players.");
    frame();
    EXPECT_EQ(player()->damageFactor, 1);
}

// Locked debug features take none of them: each answers in one line what it lacks and where that belongs. Other
// words are left to the console's other commands.
TEST_F(GameDebugCommandsTest, LockedCommandsSayTheyNeedTheDebugCodeAndUnknownOnesAreNotTaken)
{
    vyr->bDebugLocked = true;
    for (const char16_t* command : {u"god", u"weapon 3 20", u"damage 50"}) {
        const size_t before = vyr->pConsole->getLines().size();
        EXPECT_TRUE(run(command)) << wideToUtf8(command);
        ASSERT_EQ(vyr->pConsole->getLines().size(), before + 1) << wideToUtf8(command);
        const std::u16string answer = vyr->pConsole->getLines().back();
        const std::u16string word = std::u16string(command).substr(0, std::u16string(command).find(u' '));
        EXPECT_TRUE(answer.starts_with(word + u": needs the debug code (debugCode in the [Vyr] section of "))
            << wideToUtf8(answer);
        EXPECT_TRUE(answer.ends_with(u"ZVKGrimtidedemo.cfg).")) << wideToUtf8(answer);
    }
    vyr->bDebugLocked = false;
    EXPECT_FALSE(run(u"gods"));
    EXPECT_TRUE(run(u"damage"));
    EXPECT_TRUE(vyr->pConsole->getLines().back().starts_with(u"Usage: "));
    frame();
    EXPECT_EQ(player()->damageFactor, 1);
    EXPECT_FALSE(ship()->isInvulnerable());
}
