/*
 * Provides hosts whose callbacks only record, and a fixture that links a server with clients and
 * moves their traffic by hand. Nothing is delivered until serviceAll runs, so a test decides when
 * each side reads. Hosts come from makeHost, are joined by connect, and afterwards their vectors
 * tell what arrived, in order.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "net/NetConnection.h"
#include "net/NetHost.h"
#include "NetFixture.h"

// A host that records what the network tells it; a host of a network game unless given another game type.
class RecordingHost : public NetHost {
public:
    RecordingHost(bool server, const std::u16string& player, double protocolVersion = 5.05,
                  const std::u16string& game = u"ZVKGrimtidedemo", int32_t type = GAME_INTERNET)
        : NetHost(type, server, game, protocolVersion, player)
    {
        // A server takes up to four peers, a client just its server; only a server draws a host
        // UID.
        maxNodes = server ? 4 : 1;
        if (server) {
            hostUID = drawNodeUID();
        }
    }
    // Disconnecting here, while the overrides and vectors still exist, lets any callbacks reach
    // them; in the base destructor they no longer could.
    ~RecordingHost() override { disconnectAll(); }

    void onConnect(Node& node) override { connects.push_back(node.playerName); }
    void onDisconnect(Node& node) override { disconnects.push_back(node.playerName); }
    void processMessage(Packet& message) override
    {
        messages.emplace_back(message.data(), message.data() + message.contentLength());
    }
    void onFailure(const std::u16string& text) override { refusals.push_back(text); }

    using NetHost::disconnectAll;

    std::vector<std::u16string> connects;
    std::vector<std::u16string> disconnects;
    std::vector<std::vector<uint8_t>> messages;
    std::vector<std::u16string> refusals;
};

// A server and clients on the in-process link (or real loopback sockets), serviced by hand.
class HostFixture : public NetFixture {
protected:
    std::unique_ptr<RecordingHost> makeHost(bool server, const std::u16string& player, double protocolVersion = 5.05,
                                            int32_t type = NetHost::GAME_INTERNET)
    {
        auto host = std::make_unique<RecordingHost>(server, player, protocolVersion, u"ZVKGrimtidedemo", type);
        host->setConnection(new NetConnection(NetAddress(u"127.0.0.1:0")), true);
        return host;
    }

    const NetAddress& addressOf(NetHost& host) { return host.getConnection()->getAddress(); }

    // Each pass serves the hosts in list order, so an answer to a host earlier in the list waits
    // for the next pass.
    void serviceAll(std::initializer_list<NetHost*> hosts, int passes = 3)
    {
        for (int i = 0; i < passes; ++i) {
            for (NetHost* host : hosts) {
                host->serviceIncoming();
            }
        }
    }

    // CONNECT, then ACCEPT, on the in-process link.
    void connect(RecordingHost& client, RecordingHost& server)
    {
        // The server comes first, so it reads CONNECT and the client can read ACCEPT within the
        // same pass.
        client.sendConnect(addressOf(server));
        serviceAll({&server, &client});
    }
};
