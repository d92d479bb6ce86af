#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "RoleSession.h"
#include "core/ErrorManager.h"
#include "core/ObjectLink.h"
#include "core/PropertyContainer.h"
#include "core/Vyr.h"
#include "media/VyrInput.h"
#include "net/RootObject.h"
#include "platform/input/KeyCodes.h"
#include "support/FatalMessage.h"

namespace {

struct Link {
    const char* name;
    bool realSockets;
    NetEmulation emulation;
};

class RoleReplication : public RoleSession, public testing::WithParamInterface<Link> {};

TEST_P(RoleReplication, ScriptedSessionLeavesEveryPeerWithTheSameWorld)
{
    startGame(GetParam().realSockets, GetParam().emulation);
    EXPECT_EQ(server->root->objectUID, 1);
    EXPECT_EQ(clients[0]->root->getClass(), &TestRoot::classRecord);

    playScript();
    int drones = 0;
    int crates = 0;
    auto scriptDone = [&] {
        drones = crates = 0;
        for (const auto& [uid, object] : server->objects) {
            drones += dynamic_cast<TestDrone*>(object) != nullptr;
            crates += dynamic_cast<TestCrate*>(object) != nullptr;
        }
        return shipOf(0)->x == 5 && shipOf(1)->x == -3 && allAgree();
    };
    ASSERT_TRUE(runUntil(scriptDone, 5000)) << describeWorld(*server) << "\n--\n" << describeWorld(*clients[0]);
    EXPECT_EQ(drones, 2);
    EXPECT_EQ(crates, 0);
    // Both ships drew from the shared generator inside their moves: every peer drew the same.
    EXPECT_EQ(shipOf(0, clients[1].get())->luck, shipOf(0)->luck);
}

INSTANTIATE_TEST_SUITE_P(Links, RoleReplication,
                         testing::Values(Link{"InProcess", false, {}}, Link{"Loopback", true, {}},
                                         Link{"LossAndLatency", false, {0.0, 0.02, 0.03}},
                                         Link{"Lossy", false, {0.15, 0.01, 0.02}}),
                         [](const testing::TestParamInfo<Link>& info) { return std::string(info.param.name); });

TEST_F(RoleSession, ObjectsMadeInsideSharedBodiesTakeTheSameIdsWithoutSpawnCommands)
{
    startGame(false);
    const int32_t next = server->nextObjectUID;
    as(*server, [this] { rootOf(*server).launchDrones(2); });
    // The outgoing message holds the call only: a spawn would start with command bits 00.
    Packet& outgoing = server->getOutgoing();
    Packet copy(Packet::KIND_NETWORK, outgoing.contentLength());
    copy.loadFrom(outgoing.data(), size_t(outgoing.contentLength()));
    uint8_t code = 0;
    copy.doBits(code, 2);
    EXPECT_EQ(code, NetRole::COMMAND_RPC);
    ASSERT_TRUE(runUntil([this] { return allAgree(); }, 1000));
    EXPECT_NE(dynamic_cast<TestDrone*>(clients[1]->lookupObject(next + 1)), nullptr);
}

namespace {
struct NumberingCarrier : RootObject {
    using RootObject::carryNextObjectUID;
};
}  // namespace

// The root's copy and its property list carry the object numbering with the unsigned coder: 100 is the one byte 0x64,
// where the signed coder would take two. A numbering beyond what a role can hand out does not read.
TEST_F(RoleSession, TheRootCarriesTheObjectNumberingUnsigned)
{
    startGame(false);
    NumberingCarrier carrier;
    as(*server, [&] {
        server->nextObjectUID = 100;
        Packet written(Packet::KIND_OBJECT);
        carrier.carryNextObjectUID(written);
        ASSERT_EQ(written.contentLength(), 1);
        EXPECT_EQ(written.data()[0], 0x64);
    });
    as(*clients[0], [&] {
        const int32_t before = clients[0]->nextObjectUID;
        Packet written(Packet::KIND_OBJECT);
        uint32_t beyond = 0x80000000u;
        written.doPackedUInt(beyond);
        Packet packet(Packet::KIND_OBJECT, written.contentLength());
        packet.loadFrom(written.data(), size_t(written.contentLength()));
        carrier.carryNextObjectUID(packet);
        EXPECT_TRUE(packet.failed());
        EXPECT_EQ(clients[0]->nextObjectUID, before);
    });
}

TEST_F(RoleSession, TheRootsPropertyListCarriesTheObjectNumberingUnsigned)
{
    startGame(false);
    as(*server, [this] {
        server->nextObjectUID = 100;
        const std::unique_ptr<PropertyContainer> tree(server->root->createPropertyTree());
        Property* numbering = nullptr;
        for (BasicLink* node = tree->firstChild; node; node = node->next) {
            auto* property = static_cast<Property*>(node);
            numbering = property->name == u"THEROLE->nextObjectUID" ? property : numbering;
        }
        ASSERT_NE(numbering, nullptr);
        Packet packet(Packet::KIND_OBJECT);
        numbering->netSerializeProperty(packet);
        ASSERT_EQ(packet.contentLength(), 1);
        EXPECT_EQ(packet.data()[0], 0x64);
    });
}

// What each command writes is counted by command and by the class written; together the counts make the message.
TEST_F(RoleSession, WrittenBytesAddUpToTheOutgoingMessage)
{
    startGame(false);
    server->clearOutgoing();
    const NetRole::WrittenBytes before = server->writtenBytes;
    as(*server, [this] { rootOf(*server).launchDrones(2); });
    const int64_t length = server->getOutgoing().contentLength();
    ASSERT_GT(length, 0);
    int64_t byClass = 0;
    for (size_t i = 0; i < before.byClass.size(); ++i) {
        byClass += server->writtenBytes.byClass[i] - before.byClass[i];
    }
    EXPECT_EQ(byClass, length);
    EXPECT_EQ(server->writtenBytes.byCommand[NetRole::COMMAND_RPC] - before.byCommand[NetRole::COMMAND_RPC], length);
}

TEST_F(RoleSession, ClientCallingASharedCallOutsideABodyIsFatal)
{
    startGame(false);
    FatalErrorTrap trap;
    try {
        as(*clients[0], [this] { rootOf(*clients[0]).launchDrones(1); });
        FAIL() << "no fatal error";
    } catch (const FatalError& error) {
        EXPECT_NE(error.message.find(u"Can't call 'TestRoot::RPCTestLaunchDrones' client-side."), std::u16string::npos);
    }
}

TEST_F(RoleSession, ARoleStartedWithoutItsConnectionIsFatal)
{
    TestServer host(kSendPeriod);
    EXPECT_NE(fatalMessage([&] { host.start(); }).find(u"Statement: connection != NULL\n Function: Server::start()"),
              std::u16string::npos);
    Client guest(NetHost::GAME_LOCAL, u"ZVKGrimtidedemo", 5.05, u"Ann", kSendPeriod);
    EXPECT_NE(fatalMessage([&] {
                  guest.start(NetAddress(u"127.0.0.1:23016"));
              }).find(u"Statement: connection != NULL\n Function: Client::start()"),
              std::u16string::npos);
}

// A parentless object that takes another parentless one along when it goes, as a game's root takes the overlay it
// shows; counts the deletions of its class.
class Tether : public VyrBase {
public:
    ~Tether() override
    {
        ++deletions;
        if (VyrBase* other = partner.get()) {
            partner.set(nullptr);
            other->destroy();
        }
    }
    ObjectLink partner{nullptr};
    static inline int deletions = 0;
};

TEST_F(RoleSession, AnEndingRoleDeletesEveryObjectOnceThoughOneTakesAnotherAlong)
{
    // Whatever order the role walks its objects in, in one of the cases the taker comes first.
    for (const bool firstTakesSecond : {true, false}) {
        SCOPED_TRACE(firstTakesSecond);
        Tether::deletions = 0;
        auto role = std::make_unique<Client>(NetHost::GAME_LOCAL, u"ZVKGrimtidedemo", 5.05, u"Ann", kSendPeriod);
        auto* first = new Tether;
        auto* second = new Tether;
        role->registerObject(first, 2);
        role->registerObject(second, 3);
        (firstTakesSecond ? first : second)->partner.set(firstTakesSecond ? second : first);
        role.reset();
        EXPECT_EQ(Tether::deletions, 2);
    }
}

// A role steps by the engine's last frame duration, not by the step its screen hands it (at most half a second): after
// a stall of 6 s its world moves on by the whole 6 s. It exchanges messages once per send period: its first tick
// does, a tick that passes several periods does once, and after a stall of more than 100 periods the next exchange
// is one period on, with no burst to catch up.
TEST_F(RoleSession, ARoleStepsByTheEnginesFrameAndSendsOncePerSendPeriodWithoutCatchingUpAfterAStall)
{
    NetRole role(true);
    role.sendPeriod = 0.05;
    struct Step {
        double dt;
        bool exchanges;
        double nextSendTime;
    };
    const Step steps[] = {
        {0.01, true, 0.05}, {0.01, false, 0.05}, {0.04, true, 0.10}, {0.12, true, 0.20}, {6.0, true, 6.23},
    };
    int32_t exchanges = 0;
    double elapsed = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "at " << role.time << " a tick of " << step.dt);
        advanceFrame(step.dt);
        role.tick(0, std::min(step.dt, 0.5));
        elapsed += step.dt;
        EXPECT_DOUBLE_EQ(role.lastDt, step.dt);
        EXPECT_NEAR(role.time, elapsed, 1e-9);
        exchanges += step.exchanges ? 1 : 0;
        EXPECT_EQ(role.bNetworkFrame, step.exchanges);
        EXPECT_EQ(role.networkFrame, exchanges);
        EXPECT_NEAR(role.nextSendTime, step.nextSendTime, 1e-9);
    }
}

TEST_F(RoleSession, FirstObjectIdsAndRoleSidesDuringTicks)
{
    startGame(false);
    EXPECT_GE(clients[0]->nextObjectUID, 2);
    bool serverSide = false;
    bool clientSide = true;
    as(*server, [&] { serverSide = THEROLE == server.get() && THEROLE->isServer(); });
    as(*clients[0], [&] { clientSide = THEROLE->isServer(); });
    EXPECT_TRUE(serverSide);
    EXPECT_FALSE(clientSide);
    frame();
    EXPECT_EQ(THEROLE, nullptr);
}

}

namespace {

TEST_F(RoleSession, CtrlAltXIsTheClientsEmergencyExitButNotWithShift)
{
    ASSERT_NE(vyr->pInput, nullptr);
    startGame(false);
    auto press = [this](std::initializer_list<int32_t> held) {
        for (int32_t code : held) {
            vyr->pInput->setScriptedCode(code, true);
        }
        vyr->pInput->poll();
        frame();
        for (int32_t code : held) {
            vyr->pInput->setScriptedCode(code, false);
        }
        vyr->pInput->poll();
    };
    press({KeyCode::LeftCtrl, KeyCode::LeftAlt, KeyCode::LeftShift, 0x2D});
    EXPECT_EQ(clients[0]->quitReason, 0);
    press({KeyCode::LeftCtrl, KeyCode::LeftAlt, 0x2D});
    EXPECT_EQ(clients[0]->quitReason, NetRole::QUIT_EMERGENCY);
    EXPECT_EQ(server->quitReason, 0);
}

}
