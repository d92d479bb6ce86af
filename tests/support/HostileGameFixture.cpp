#include "support/HostileGameFixture.h"

#include "base/PlayerShip.h"
#include "core/Vyr.h"
#include "language/GameTexts.h"
#include "media/Language.h"
#include "net/ObjectUIDAllocator.h"
#include "net/VyrBaseCalls.h"
#include "online/GameRoleSupport.h"
#include "scene/ContextManager.h"
#include "session/GameControllerCalls.h"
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
    // The program's screen stack, which a story overlay the server sends fades in.
    global->contextManager = new ContextManager();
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

std::vector<HostileGameFixture::RefusedCall> HostileGameFixture::refusedCalls(NetRole& role, VyrBase& loose)
{
    GameController& controller = controllerOf(role);
    auto* root = static_cast<ObjectUIDAllocator*>(role.root);
    VyrBase* list = rootOf(role).getPlayerInfoList();
    VyrBase* setAside = controller.deferredGroup.get();
    std::vector<RefusedCall> calls;
    calls.push_back({std::make_unique<RPCAddChild>(&controller, root), "an add of the root to the controller"});
    calls.push_back({std::make_unique<RPCRemoveChild>(&controller, list), "a removal of what is not a child"});
    calls.push_back({std::make_unique<RPCAddChild>(list, &loose), "an add of no player record to the player list"});
    calls.push_back(
        {std::make_unique<ObjectUIDAllocator::RPCNetDelete>(root, &controller), "a delete of the controller"});
    calls.push_back({std::make_unique<RPCAddChild>(&loose, setAside), "a move of the set-aside group"});
    return calls;
}
