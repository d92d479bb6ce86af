/*
 * Adapts the engine's server to the screen that hosts the game. Joins, leaves and received packets
 * pass through the Server base, and the overrides add what the net manager needs: an updated
 * heartbeat time, failure reports and the master server's datagrams. The manager pointer may be
 * null, so heartbeat changes are skipped without one.
 */
#include "online/NetManagerServer.h"

#include "core/TimeKeeper.h"
#include "core/Vyr.h"
#include "language/TextIds.h"
#include "media/Language.h"
#include "media/VyrGraphics.h"
#include "online/ContextNetManager.h"
#include "online/GameRoleSupport.h"
#include "session/MyRootObject.h"

namespace {
constexpr int32_t kKeyF3 = 0x3D;
constexpr double kPlayersChangedHeartbeatDelay = 1.0;
}

NetManagerServer::NetManagerServer(int32_t type, int32_t maxPlayers, ContextNetManager* manager,
                                   const std::u16string& game, double version, const std::u16string& player)
    : Server(type, maxPlayers, game, version, player, gameroles::sendPeriodFor(type)), netManager(manager)
{
}

void NetManagerServer::render()
{
    if (!gameroles::debugKeyHeld(kKeyF3)) {
        return;
    }
    Server::render();
    // The root may still be null here, and the statistics page is drawn only once it exists.
    if (root) {
        const VyrGraphics& graphics = *vyr->pVyrGraphics;
        gameroles::drawStatisticsPage(*this, -static_cast<float>(graphics.virtualWidth) / 2,
                                      static_cast<float>(graphics.virtualHeight) / 2);
    }
}

void NetManagerServer::onConnect(Node& node)
{
    Server::onConnect(node);
    if (netManager) {
        // Replaces the scheduled time instead of adding to it: joins at 10.0 and 10.5 leave the
        // heartbeat due at 11.5, unless it went out before.
        netManager->nextHeartbeatTime = vyr->pTimeKeeper->getTime() + kPlayersChangedHeartbeatDelay;
    }
}

void NetManagerServer::onDisconnect(Node& node)
{
    Server::onDisconnect(node);
    if (netManager && gameType == GAME_INTERNET) {
        netManager->nextHeartbeatTime = vyr->pTimeKeeper->getTime() + kPlayersChangedHeartbeatDelay;
        if (auto* session = dynamic_cast<MyRootObject*>(root)) {
            session->addSystemMessage(languageText(TXT_INVITINGPLAYERS), false);
        }
    }
}

void NetManagerServer::onFailure(const std::u16string& text) { gameroles::reportFailure(netManager, *this, text); }

void NetManagerServer::serviceInPacket(Packet& datagram)
{
    // A diverted datagram ends here, so the engine never tries to read it as game traffic.
    if (!gameroles::divertMasterServerDatagram(datagram, netManager)) {
        Server::serviceInPacket(datagram);
    }
}

RootObject* NetManagerServer::createRootObject() { return new MyRootObject; }
