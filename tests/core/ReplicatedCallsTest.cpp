/*
 * Runs a server role and a client role in one process and checks what a replicated call does on
 * each side. A call made while the server role is current takes effect there and is queued for
 * sending; deliver() then plays the queue to the client, where the network id picks the matching
 * copy. The number it returns counts calls that reached a known target, whether or not they
 * changed anything. The later tests send calls that the receiving side must refuse.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/ErrorManager.h"
#include "core/Packet.h"
#include "net/VyrBaseCalls.h"
#include "net/ClientOnlyScope.h"
#include "net/InProcessRole.h"
#include "net/ObjectUIDAllocator.h"
#include "net/ServerOnlyScope.h"

namespace {

struct Stateful : VyrBase {
    void onStateChange() override { ++changes; }
    int changes = 0;
};

// One server and one client in the same process, each holding its own copy of the same objects
// under the same network ids.
class ReplicatedCalls : public testing::Test {
protected:
    ReplicatedCalls()
    {
        for (int i = 0; i < 3; ++i) {
            serverObjects[i] = std::make_unique<Stateful>();
            clientObjects[i] = std::make_unique<Stateful>();
            // Pair i shares id 10 + i, so 10, 11 and 12 are taken on both sides and a test that
            // registers more objects needs other ids.
            server.registerObject(serverObjects[i].get(), 10 + i);
            client.registerObject(clientObjects[i].get(), 10 + i);
        }
    }
    // The objects are owned here, so they leave each other's child lists before they die.
    ~ReplicatedCalls() override
    {
        for (int i = 0; i < 3; ++i) {
            for (auto* o : {serverObjects[i].get(), clientObjects[i].get()}) {
                if (o->objectUID > 0) {
                    (o == serverObjects[i].get() ? server : client).unregisterObject(o);
                }
                if (o->parent) {
                    o->parent->removeChild(o);
                }
            }
        }
    }

    Stateful& onServer(int i) { return *serverObjects[i]; }
    Stateful& onClient(int i) { return *clientObjects[i]; }
    int32_t deliver() { return server.deliverTo(client); }

    FatalErrorTrap trap;
    InProcessRole server{true};
    InProcessRole client{false};
    // Declared after the roles, so the objects are destroyed while the roles they were registered
    // with still exist.
    std::unique_ptr<Stateful> serverObjects[3];
    std::unique_ptr<Stateful> clientObjects[3];
};

TEST_F(ReplicatedCalls, TreeChangesRunOnBothSides)
{
    {
        InProcessRole::Current current(server);
        onServer(0).local_addChild(&onServer(1));
        onServer(0).local_addChild(&onServer(2));
        // Child 1 is added and taken out again: three calls travel, two of them additions, and
        // both trees end with child 2 alone.
        onServer(0).local_removeChild(&onServer(1));
    }
    EXPECT_EQ(onServer(0).countChildren(), 1);
    EXPECT_EQ(deliver(), 3);
    EXPECT_EQ(onClient(0).firstChild, &onClient(2));
    EXPECT_EQ(onClient(1).parent, nullptr);
    EXPECT_EQ(server.rpcCounts[size_t(RPCAddChild::classRecord.index)], 2);
}

TEST_F(ReplicatedCalls, DelayedStateChangesRunOnTheServerAndAreRecordedOnClients)
{
    struct Case {
        double delay;
        int serverState;
        int clientState;
    };
    // No delay enters state 4 at once on both sides; 0.5 leaves it pending on both; -1 enters it
    // at once on the server, while the client only notes it in stateGoto.
    for (const Case& c : {Case{0.0, 4, 4}, Case{0.5, 0, 0}, Case{-1.0, 4, 0}}) {
        onServer(0).state = onClient(0).state = 0;
        onServer(0).stateGoto = onClient(0).stateGoto = 0;
        onServer(0).changes = onClient(0).changes = 0;
        {
            InProcessRole::Current current(server);
            onServer(0).local_gotoState(4, c.delay);
        }
        deliver();
        EXPECT_EQ(onServer(0).state, c.serverState) << c.delay;
        EXPECT_EQ(onClient(0).state, c.clientState) << c.delay;
        EXPECT_EQ(onClient(0).stateGoto, 4) << c.delay;
        EXPECT_EQ(onClient(0).changes, c.clientState == 4 ? 1 : 0) << c.delay;
    }
    onServer(0).tickState(0, 0.6);
    EXPECT_EQ(onServer(0).state, 4);
}

TEST_F(ReplicatedCalls, SentDelayIsRoundedForTheSenderAndHalvedForPeers)
{
    InProcessRole::Current current(server);
    RPCGotoState call(&onServer(0), 2, 0.3);
    Packet out(Packet::KIND_NETWORK);
    call.doArgs(out);
    // Writing the arguments changes the call itself: its delay is now the float nearest 0.3, not
    // the double it was built with.
    EXPECT_EQ(call.delay, static_cast<double>(0.3f));
    out.rewindToRead();
    RPCGotoState received;
    received.doArgs(out);
    EXPECT_EQ(received.target, &onServer(0));
    // Halved refers to precision, not size: the delay read back differs from the float but stays
    // within 0.001 of 0.3.
    EXPECT_NE(received.delay, static_cast<double>(0.3f));
    EXPECT_NEAR(received.delay, 0.3, 0.001);
}

TEST_F(ReplicatedCalls, SetStateLeavesThePendingChange)
{
    InProcessRole::Current current(server);
    onServer(0).gotoState(6, 1.0);
    // Setting state 2 does not cancel the change to 6 due after 1.0, so the tick of 1.5 still
    // carries it out.
    RPCSetState(&onServer(0), 2).invoke();
    EXPECT_EQ(onServer(0).state, 2);
    EXPECT_EQ(onServer(0).stateGoto, 6);
    onServer(0).tickState(0, 1.5);
    EXPECT_EQ(onServer(0).state, 6);
}

TEST_F(ReplicatedCalls, ServerOnlyScopeSendsCallsFromInsideAReplicatedBody)
{
    InProcessRole::Current current(server);
    server.bExecutesOnClient = true;
    RPCAddChild inBody(&onServer(0), &onServer(1));
    // Peers run a replicated body themselves, so a call made inside one is not sent; the scope
    // below lifts that for work only the server does.
    EXPECT_FALSE(inBody.executeRemotely());
    {
        ServerOnlyScope scope;
        EXPECT_FALSE(scope.skip);
        EXPECT_TRUE(inBody.executeRemotely());
    }
    EXPECT_TRUE(server.bExecutesOnClient);
    ClientOnlyScope clientScope;
    EXPECT_TRUE(clientScope.skip);
}

TEST_F(ReplicatedCalls, ClientsMayNotMakeServerCallsOfTheObjectModel)
{
    InProcessRole::Current current(client);
    try {
        onClient(0).local_deleteChildren();
        FAIL();
    } catch (const FatalError& e) {
        EXPECT_NE(e.message.find(u"client-side."), std::u16string::npos);
    }
    {
        ClientOnlyScope scope;
        EXPECT_FALSE(scope.skip);
        ServerOnlyScope serverScope;
        EXPECT_TRUE(serverScope.skip);
    }
}

TEST_F(ReplicatedCalls, RegisteredObjectsAreDeletedOnEveryPeer)
{
    // Held by raw pointer because destroy() and the delivered call end their lives; afterwards
    // only the ids are looked up.
    auto* serverChild = new Stateful;
    auto* clientChild = new Stateful;
    server.registerObject(serverChild, 50);
    client.registerObject(clientChild, 50);
    {
        InProcessRole::Current current(server);
        serverChild->destroy();
    }
    EXPECT_EQ(server.lookupObject(50), nullptr);
    EXPECT_EQ(deliver(), 1);
    EXPECT_EQ(client.lookupObject(50), nullptr);
}

// What a hostile peer might send: each message is dropped and changes nothing.
TEST_F(ReplicatedCalls, HostileCallsAreDropped)
{
    auto send = [&](InProcessRole& from, InProcessRole& to, RPC& call) {
        InProcessRole::Current current(from);
        // Queues the call directly, without running it on the sending side first, so the receiver
        // has to judge it.
        from.queueRPC(call);
        return from.deliverTo(to);
    };
    onClient(0).addChild(&onClient(1));
    // The client already has 1 under 0, so these ask for a loop, a second parent for 1, its
    // removal from a parent it does not have, and the deletion of the allocator itself.
    RPCAddChild cycle(&onServer(1), &onServer(0));
    RPCAddChild adoptTwice(&onServer(2), &onServer(1));
    RPCRemoveChild notMine(&onServer(2), &onServer(1));
    ObjectUIDAllocator::RPCNetDelete killRoot(server.getAllocator(), server.getAllocator());
    for (RPC* call : std::initializer_list<RPC*>{&cycle, &adoptTwice, &notMine, &killRoot}) {
        EXPECT_EQ(send(server, client, *call), 1);
    }
    EXPECT_EQ(onClient(1).parent, &onClient(0));
    EXPECT_EQ(onClient(2).firstChild, nullptr);
    EXPECT_NE(client.getAllocator(), nullptr);

    // A client may not send calls that are not client-callable; unknown targets and classes are dropped.
    RPCDeleteChildren fromClient(&onClient(0));
    EXPECT_EQ(send(client, server, fromClient), 0);
    Stateful stranger;
    stranger.objectUID = 999;
    RPCDeleteChildren unknownTarget(&stranger);
    EXPECT_EQ(send(server, client, unknownTarget), 0);
    stranger.objectUID = -1;
    EXPECT_EQ(onClient(0).firstChild, &onClient(1));

    Packet& out = server.getOutgoing();
    uint8_t command = NetRole::COMMAND_RPC;
    // A message written by hand: the command in 2 bits, then the id of a class that exists but is
    // no RPC.
    out.doBits(command, 2);
    const RuntimeClass* notACall = &VyrBase::classRecord;
    out.doClassID(notACall);
    EXPECT_EQ(deliver(), 0);
}

}
