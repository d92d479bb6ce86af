#pragma once
#include <cstdint>
#include <string>

#include "core/Packet.h"
#include "core/VyrBase.h"
#include "net/NetRole.h"
#include "net/RPC.h"
#include "net/RootObject.h"
#include "net/Server.h"

// A small replicated world: a root that gives every joining player a ship and can launch drones inside a
// shared body, ships whose owners steer them through a server-side call, and crates the server spawns.

// A call class with one integer argument: the body named runs on the sides the flags give.
#define TEST_CALL(Name, Target, Body, onServer, onClient, mayCall)                                         \
    class Name : public RPC {                                                                              \
        VYR_CLASS(Name)                                                                                    \
    public:                                                                                                \
        explicit Name(Target* t = nullptr, int32_t a = 0) : RPC(onServer, onClient, mayCall, t), arg(a) {} \
        void doArgs(Packet& p) override                                                                    \
        {                                                                                                  \
            RPC::doArgs(p);                                                                                \
            p.doPackedInt(arg);                                                                            \
        }                                                                                                  \
        const RuntimeClass* targetClass() const override { return &Target::classRecord; }                  \
        void run() override { static_cast<Target*>(target)->Body(arg); }                                   \
        int32_t arg;                                                                                       \
    }

class TestShip : public VyrBase {
    VYR_CLASS(TestShip)
public:
    void construct(int32_t ownerUID);
    void local_construct(int32_t ownerUID);
    // Asked of the server by the owner; the server moves the ship on every peer.
    void move(int32_t dx);
    void local_move(int32_t dx);
    void setPosition(int32_t position);
    void local_setPosition(int32_t position);
    void netReplicate(Packet& packet) override;

    uint32_t owner = 0;
    int32_t x = 0;
    int32_t luck = 0;
};

class TestDrone : public VyrBase {
    VYR_CLASS(TestDrone)
public:
    void netReplicate(Packet& packet) override;
    int32_t value = 0;
};

class TestCrate : public VyrBase {
    VYR_CLASS(TestCrate)
public:
    void construct(int32_t value);
    void local_construct(int32_t value);
    void netReplicate(Packet& packet) override;
    int32_t value = 0;
};

class TestRoot : public RootObject {
    VYR_CLASS(TestRoot)
public:
    void server_playerConnected(Node& node) override;
    uint32_t ownerOf(const VyrBase* object) const override;
    // Launches drones on every peer; each takes an id and a shared random value there.
    void launchDrones(int32_t count);
    void local_launchDrones(int32_t count);
    TestShip* shipOf(uint32_t nodeUID) const;
};

TEST_CALL(RPCTestShipConstruct, TestShip, local_construct, true, true, false);
TEST_CALL(RPCTestShipMove, TestShip, local_move, true, false, true);
TEST_CALL(RPCTestShipSetPosition, TestShip, local_setPosition, true, true, false);
TEST_CALL(RPCTestCrateConstruct, TestCrate, local_construct, true, true, false);
TEST_CALL(RPCTestLaunchDrones, TestRoot, local_launchDrones, true, true, false);

class TestServer : public Server {
public:
    explicit TestServer(double sendPeriod) : Server(GAME_LOCAL, 4, u"ZVKGrimtidedemo", 5.05, u"Host", sendPeriod) {}
    RootObject* createRootObject() override { return new TestRoot; }
};

// Every registered object of a role, by id: class, parent and replicated values; and the role's next id.
std::string describeWorld(const NetRole& role);
// Whether the class is one of this world's. A role fed outside bytes admits only these: the game's own classes
// need the game's resources, which a test world lacks.
bool isTestWorldClass(const RuntimeClass& c);
