#include "net/Client.h"

#include "core/ErrorManager.h"
#include "core/Logger.h"

namespace {
constexpr double kConnectRepeat = 1.0;
constexpr double kNeverAgain = 999999.0;
}

Client::Client(int32_t type, const std::u16string& game, double protocolVersion, const std::u16string& player,
               double period)
    : NetRole(type, false, game, protocolVersion, player, period)
{
    maxNodes = 1;
}

Client::~Client()
{
    VYR_LOG(u"CLIENT stop");
    endRole();
}

void Client::start(const NetAddress& server)
{
    VYR_CHECK(getConnection() != NULL);
    serverAddress = server;
    VYR_LOG(u"Connecting to %s", server.toString());
}

void Client::tick(double tickTime, double dt)
{
    NetRole::tick(tickTime, dt);
    if (time > nextConnectTime && gameType != GAME_PLAYBACK && getNodes().empty()) {
        sendConnect(serverAddress);
        nextConnectTime = time + kConnectRepeat;
    }
}

void Client::onConnect(Node&) { nextConnectTime += kNeverAgain; }

void Client::onDisconnect(Node&) { quitReason = QUIT_DISCONNECTED; }

void Client::processMessage(Packet& message)
{
    NetRole::processMessage(message);
    if (bFirstMessage) {
        lateNetPass();
        bFirstMessage = false;
    }
}
