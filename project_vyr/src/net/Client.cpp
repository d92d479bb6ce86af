/*
 * Runs the joining side from tick: while no node exists it repeats the connect request, and it
 * watches for the emergency keys. start only records the target and announces it, so the first
 * request leaves from a later tick. The connection events and the first message then change shared
 * state that tick or the game loop reads.
 */
#include "net/Client.h"

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/Vyr.h"
#include "media/VyrInput.h"

namespace {
constexpr double kConnectRepeat = 1.0;
constexpr double kNeverAgain = 999999.0;
// The emergency exit: X pressed while exactly Ctrl and Alt are held.
constexpr int32_t kKeyX = 0x2D;
constexpr int32_t kCtrlAlt = 4;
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
    const NetConnection* connection = getConnection();
    VYR_CHECK(connection != NULL);
    serverAddress = server;
    const NetRole* role = THEROLE;
    printConsole(role ? role->consoleColumn() : u"???    ", VYR_LABEL,
                 formatString(u"Connecting to %s", server.toString()));
}

void Client::tick(double tickTime, double dt)
{
    NetRole::tick(tickTime, dt);
    if (time > nextConnectTime && gameType != GAME_PLAYBACK && getNodes().empty()) {
        sendConnect(serverAddress);
        // A request sent at time 12.3 bars the next one until time has passed 13.3.
        nextConnectTime = time + kConnectRepeat;
    }
    if (vyr && vyr->pInput && vyr->pInput->isKeyPressedWithModifiers(kKeyX, kCtrlAlt)) {
        quitReason = QUIT_EMERGENCY;
    }
}

// Pushes the next attempt out of reach, so tick stays quiet even if the node list becomes empty
// again.
void Client::onConnect(Node&) { nextConnectTime += kNeverAgain; }

void Client::onDisconnect(Node&) { quitReason = QUIT_DISCONNECTED; }

void Client::processMessage(Packet& message)
{
    // The base class must handle the message first, so that lateNetPass finds what the first
    // message brought.
    NetRole::processMessage(message);
    if (bFirstMessage) {
        lateNetPass();
        bFirstMessage = false;
    }
}
