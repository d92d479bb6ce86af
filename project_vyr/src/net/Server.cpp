/*
 * Sets up the authoritative world and brings each new client into it. start has to run before
 * clients connect, since it makes the root whose state they receive and whose hooks hear of them.
 */
#include "net/Server.h"

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/Packet.h"
#include "net/RootObject.h"

Server::Server(int32_t type, int32_t nodes, const std::u16string& game, double protocolVersion,
               const std::u16string& player, double period)
    : NetRole(type, true, game, protocolVersion, player, period)
{
    maxNodes = nodes;
    hostUID = drawNodeUID();
}

Server::~Server()
{
    VYR_LOG(u"SERVER stop");
    // Runs while the Server part still exists, so virtual calls made from it reach this class's
    // overrides.
    endRole();
}

void Server::start()
{
    const NetConnection* connection = getConnection();
    VYR_CHECK(connection != NULL);
    NetRole* previous = getCurrent();
    // This role is current only during the setup; the previous one is put back at the end, so
    // another role in the program carries on undisturbed.
    setCurrent(this);
    RootObject* rootObject = createRootObject();
    registerObject(rootObject, 1);
    rootObject->start();
    rootObject->netPostReplicate();
    setCurrent(previous);
}

void Server::onConnect(Node& node)
{
    Packet message(Packet::KIND_NETWORK, int32_t(Node::kMaxMessageBytes));
    writeFullState(&message);
    // The world is sent before the hook runs, so whatever the hook sends comes after it.
    sendMessage(message, node);
    VYR_LOG(u"Sending initial client state: %d bytes", message.contentLength());
    if (auto* rootObject = dynamic_cast<RootObject*>(root)) {
        rootObject->server_playerConnected(node);
    }
}

void Server::onDisconnect(Node& node)
{
    if (auto* rootObject = dynamic_cast<RootObject*>(root)) {
        rootObject->server_playerDisconnected(node);
    }
}
