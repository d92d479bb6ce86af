/*
 * Lets a client in a running game send messages that it has no right to send, and checks that the
 * server's world stays as it was. Each entry of the case table writes one such message and says
 * whether the sender is dropped for it. The parameterized test runs each entry once in its own
 * session, while the tests after it check the logging over repeated messages and that an owner's
 * honest move still works.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string_view>

#include "RoleSession.h"
#include "core/Packet.h"
#include "net/ObjectUIDAllocator.h"
#include "support/TempFolder.h"

namespace {

// A client that writes its own commands: each case sends one forbidden message to the server.
struct Forbidden {
    const char* name;
    // Writes the message with the sending client current; `other` is the other player's ship there.
    std::function<void(Packet&, NetRole& client, TestShip& own, TestShip& other)> write;
    // True if the server drops the sender, false if it discards the message and lets the client
    // play on.
    bool disconnects;
};

void writeCode(Packet& p, uint8_t code) { p.doBits(code, 2); }

// Writes a call as the server expects it: command code, class, then arguments. It checks no
// rights, so any call can be put into a message.
void writeCall(Packet& p, RPC&& call)
{
    writeCode(p, NetRole::COMMAND_RPC);
    const RuntimeClass* callClass = call.getClass();
    p.doClassID(callClass);
    call.doArgs(p);
}

// Writes just the head of a spawn, with no object state behind it; the server has to refuse at the
// command itself.
void writeSpawn(Packet& p, uint8_t code, uint32_t uid)
{
    writeCode(p, code);
    const RuntimeClass* crate = &TestCrate::classRecord;
    p.doClassID(crate);
    p.doPackedUInt(uid);
}

// Calls and commands that are not a client's to send cost it the connection, as does an argument
// that cannot be read. The two cases marked false name a target that is unknown or of the wrong
// class, and lose only the message.
const Forbidden kCases[] = {
    {"ServerOnlyCall",
     [](Packet& p, NetRole& c, TestShip&, TestShip&) {
         writeCall(p, RPCTestLaunchDrones(static_cast<TestRoot*>(c.root), 5));
     },
     true},
    {"Reseed",
     [](Packet& p, NetRole& c, TestShip&, TestShip&) {
         writeCall(p, RPCSeedRandom(static_cast<TestRoot*>(c.root), 1));
     },
     true},
    {"OtherPlayersShip",
     [](Packet& p, NetRole&, TestShip&, TestShip& other) { writeCall(p, RPCTestShipMove(&other, 9)); }, true},
    {"DeleteOtherShip",
     [](Packet& p, NetRole& c, TestShip&, TestShip& other) {
         writeCall(p, ObjectUIDAllocator::RPCNetDelete(static_cast<ObjectUIDAllocator*>(c.root), &other));
     },
     true},
    {"Spawn",
     [](Packet& p, NetRole& c, TestShip&, TestShip&) { writeSpawn(p, NetRole::SPAWNOBJ, uint32_t(c.nextObjectUID)); },
     true},
    {"NamedSpawn", [](Packet& p, NetRole&, TestShip&, TestShip&) { writeSpawn(p, NetRole::SPAWNNAMED, 9999); }, true},
    {"Copy",
     [](Packet& p, NetRole& c, TestShip&, TestShip&) {
         writeCode(p, NetRole::COPYOBJ);
         uint32_t uid = 1;
         p.doPackedUInt(uid);
         c.nextObjectUID += 1000;
         c.root->netReplicate(p);
     },
     true},
    {"UnknownTarget",
     [](Packet& p, NetRole&, TestShip&, TestShip&) {
         // Written by hand because writeCall needs a live target, while this UID is meant to
         // belong to no object. The argument follows so that the message is otherwise complete.
         writeCode(p, NetRole::COMMAND_RPC);
         const RuntimeClass* move = &RPCTestShipMove::classRecord;
         p.doClassID(move);
         uint32_t uid = 77777;
         p.doPackedUInt(uid);
         int32_t dx = 1;
         p.doPackedInt(dx);
     },
     false},
    {"ShipCallOnTheRoot",
     [](Packet& p, NetRole& c, TestShip&, TestShip&) {
         writeCode(p, NetRole::COMMAND_RPC);
         const RuntimeClass* move = &RPCTestShipMove::classRecord;
         p.doClassID(move);
         // The root is an object the server knows but not a ship, so this gets past the lookup and
         // must fail on the target's class.
         VyrBase* root = c.root;
         p.doPointer2(root);
         int32_t dx = 1;
         p.doPackedInt(dx);
     },
     false},
    {"OwnShipCallWhoseArgumentDoesNotRead",
     [](Packet& p, NetRole&, TestShip& own, TestShip&) {
         writeCode(p, NetRole::COMMAND_RPC);
         const RuntimeClass* move = &RPCTestShipMove::classRecord;
         p.doClassID(move);
         VyrBase* target = &own;
         p.doPointer2(target);
         // These bytes stand where the packed dx belongs. The target is the sender's own ship, so
         // the argument alone is the reason for refusal.
         uint8_t overlong[6] = {0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
         p.doBytes(overlong, int32_t(sizeof overlong));
     },
     true},
};

const Forbidden& caseNamed(std::string_view name)
{
    // The result is dereferenced without a test against the end, so the name must be one from
    // kCases.
    return *std::find_if(std::begin(kCases), std::end(kCases), [&](const Forbidden& c) { return c.name == name; });
}

class MaliciousClient : public RoleSession, public testing::WithParamInterface<Forbidden> {};

TEST_P(MaliciousClient, ForbiddenMessageIsRefusedAndChangesNothing)
{
    startGame(false);
    // The state is taken before anything is sent. The random generator is copied and compared
    // apart from the world text, since a reseed has its effect there.
    const std::string before = describeWorld(*server);
    const NetRandom random = server->random;
    NetRole& cheat = *clients[0];
    as(cheat, [&] {
        Packet message(Packet::KIND_NETWORK, 4096);
        // Both ships are the cheat's own copies, looked up while it is the current role, so the
        // message refers to them as this client knows them.
        GetParam().write(message, cheat, *shipOf(0, &cheat), *shipOf(1, &cheat));
        // The honest call after it must not run either: the rest of the message is dropped.
        writeCall(message, RPCTestShipMove(shipOf(0, &cheat), 1));
        cheat.sendToAllNodes(message);
    });
    // Gives the message time to arrive and be handled; without it the comparison would hold
    // because nothing had happened yet.
    frames(20);
    EXPECT_EQ(describeWorld(*server), before);
    EXPECT_EQ(server->random.state, random.state);
    EXPECT_EQ(server->random.index, random.index);
    // Two clients joined, so one remains if the sender was dropped.
    EXPECT_EQ(server->getNodeCount(), GetParam().disconnects ? 1 : 2);
    // Why a client is dropped is logged; a message dropped while its client plays on is not.
    EXPECT_EQ(log().find("Dropped a message from 127.0.0.1") != std::string::npos, GetParam().disconnects) << log();
}

INSTANTIATE_TEST_SUITE_P(Cases, MaliciousClient, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Forbidden>& info) { return std::string(info.param.name); });

// A client whose calls are dropped again and again while it plays on adds nothing to the log; when it is dropped, the
// log says why, once.
TEST_F(RoleSession, WhyAClientIsDroppedIsLoggedOnceAndItsDroppedCallsNot)
{
    startGame(false);
    NetRole& cheat = *clients[0];
    const auto send = [&](const Forbidden& forbidden) {
        as(cheat, [&] {
            Packet message(Packet::KIND_NETWORK, 4096);
            forbidden.write(message, cheat, *shipOf(0, &cheat), *shipOf(1, &cheat));
            cheat.sendToAllNodes(message);
        });
        // Running frames after each message has it handled on its own before the next is written.
        frames(2);
    };
    for (int i = 0; i < 10; ++i) {
        send(caseNamed("UnknownTarget"));
    }
    EXPECT_EQ(server->getNodeCount(), 2);
    EXPECT_EQ(countOccurrences(log(), "Dropped a message from 127.0.0.1"), 0u) << log();
    // The first of these gets the client dropped; the second comes from a client already gone and
    // must not add another line to the log.
    send(caseNamed("ServerOnlyCall"));
    send(caseNamed("ServerOnlyCall"));
    EXPECT_EQ(server->getNodeCount(), 1);
    EXPECT_EQ(countOccurrences(log(), "Dropped a message from 127.0.0.1"), 1u) << log();
    EXPECT_NE(log().find("RPCTestLaunchDrones may not come from a client"), std::string::npos) << log();
}

TEST_F(RoleSession, OwnerMayMoveItsShip)
{
    startGame(false);
    // The counterpart to the refusals: the move is made on the owner's copy and has to reach the
    // server and all other copies, which shows that the checks do not block honest play.
    as(*clients[1], [this] { shipOf(1, clients[1].get())->move(4); });
    ASSERT_TRUE(runUntil([this] { return shipOf(1)->x == 4 && allAgree(); }, 500));
    EXPECT_EQ(server->getNodeCount(), 2);
}

}
