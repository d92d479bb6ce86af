#include "support/HostileGameFixture.h"

#include "core/Vyr.h"
#include "language/GameTexts.h"
#include "media/Language.h"
#include "online/GameRoleSupport.h"
#include "session/PlayerInfoList.h"
#include "support/TestResources.h"

void HostileGameFixture::SetUp()
{
    GameFixture::SetUp();
    declareTestResources(folder.path, {});
    declareAllArchiveResources();
    // The program's texts, which the overlays and the display a server makes build their texts from.
    vyr->pLanguage = new Language(gameTexts());
    vyr->pLanguage->setLanguage(0);
    // Hostile bytes come from a server on another machine: a network game, whose server drops a player who falls
    // silent, as one who gave the game up does.
    gameType = NetHost::GAME_INTERNET;
    startGame(1);
    // Its player leaves and joins again far more often than an address may join a game.
    server->joinsPerMinute = INT32_MAX;
    gameroles::guardClient(client());
}

void HostileGameFixture::TearDown()
{
    clients.clear();
    server.reset();
    dropTestGlobal();
    GameFixture::TearDown();
}

void HostileGameFixture::rejoin()
{
    clients.clear();
    addPlayer();
    gameroles::guardClient(client());
}

std::vector<VyrBase*> HostileGameFixture::heldObjects(NetRole& role)
{
    GameController& controller = controllerOf(role);
    std::vector<VyrBase*> held;
    for (GameController::Group GameController::*group : GameController::kGroups) {
        held.push_back((controller.*group).get());
    }
    held.push_back(controller.deferredGroup.get());
    for (ChildIterator it(&controller); !it.bDone; it.next()) {
        held.push_back(static_cast<VyrBase*>(it.current));
    }
    held.insert(held.end(), {&controller, rootOf(role).getPlayerInfoList(), role.root});
    return held;
}
