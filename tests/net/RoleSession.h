#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "TestWorld.h"
#include "net/Client.h"
#include "net/InProcessRole.h"
#include "net/NetConnection.h"
#include "net/Node.h"
#include "NetFixture.h"

// A server and two clients of the test world, ticked frame by frame on the fake clock, over the in-process link
// or real loopback sockets, optionally with loss and latency imitated on every connection.
class RoleSession : public NetFixture {
protected:
    static constexpr double kStep = 0.01;
    static constexpr double kSendPeriod = 0.02;

    void TearDown() override
    {
        for (auto& client : clients) {
            client.reset();
        }
        server.reset();
        NetFixture::TearDown();
    }

    void startGame(bool realSockets, NetEmulation emulation = {})
    {
        network->bEmulateLocalhost = !realSockets;
        server = std::make_unique<TestServer>(sendPeriod);
        server->setConnection(connectionWith(emulation), true);
        server->start();
        for (size_t i = 0; i < clients.size(); ++i) {
            clients[i] = std::make_unique<Client>(NetHost::GAME_LOCAL, u"ZVKGrimtidedemo", 5.05,
                                                  i == 0 ? u"Ann" : u"Bob", sendPeriod);
            clients[i]->setConnection(connectionWith(emulation), true);
            clients[i]->start(server->getConnection()->getAddress());
        }
        ASSERT_TRUE(runUntil([this] { return shipOf(0) && shipOf(1) && allAgree(); }, 3000));
    }

    static NetConnection* connectionWith(const NetEmulation& emulation)
    {
        auto* connection = new NetConnection(NetAddress(u"127.0.0.1:0"));
        connection->emulation = emulation;
        return connection;
    }

    void frame()
    {
        advanceFrame(kStep);
        server->tick(0, kStep);
        for (auto& client : clients) {
            client->tick(0, kStep);
        }
    }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            frame();
        }
    }

    bool runUntil(const std::function<bool()>& done, int maxFrames)
    {
        for (int i = 0; i < maxFrames; ++i) {
            frame();
            if (done()) {
                return true;
            }
        }
        return false;
    }

    // Seconds between the roles' message exchanges, set before the game starts.
    double sendPeriod = kSendPeriod;

    // Every client is connected and holds the server's world.
    bool allAgree()
    {
        const std::string world = describeWorld(*server);
        for (auto& client : clients) {
            if (client->getNodeCount() != 1 || describeWorld(*client) != world) {
                return false;
            }
        }
        return true;
    }

    // Runs code with the role current, as its tick would.
    static void as(NetRole& role, const std::function<void()>& code)
    {
        InProcessRole::Current current(role);
        code();
    }

    TestRoot& rootOf(NetRole& role) { return *static_cast<TestRoot*>(role.root); }
    // Client i's ship in the given role's world (the server's by default).
    TestShip* shipOf(size_t i, NetRole* role = nullptr)
    {
        NetRole& in = role ? *role : *server;
        return in.root ? rootOf(in).shipOf(clients[i]->hostUID) : nullptr;
    }

    // Drones, a spawned crate, both players steering, then deletions.
    void playScript()
    {
        as(*server, [this] { rootOf(*server).launchDrones(3); });
        TestCrate* crate = nullptr;
        as(*server, [&] {
            crate = new TestCrate;
            server->registerObject(crate, 0);
            crate->construct(77);
        });
        frames(5);
        as(*clients[0], [this] { shipOf(0, clients[0].get())->move(5); });
        as(*clients[1], [this] { shipOf(1, clients[1].get())->move(-3); });
        frames(5);
        as(*server, [&] {
            crate->destroy();
            VyrBase* drone = rootOf(*server).lastChild ? static_cast<VyrBase*>(rootOf(*server).lastChild) : nullptr;
            ASSERT_NE(dynamic_cast<TestDrone*>(drone), nullptr);
            drone->destroy();
        });
    }

    std::unique_ptr<TestServer> server;
    std::array<std::unique_ptr<Client>, 2> clients;
};
