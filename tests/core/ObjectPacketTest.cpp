/*
 * Writes graphs of linked objects into packets and reads them back, checking values, links, hooks,
 * registration and ownership. The basic path is that writeGraph fills a packet, asOutside copies
 * its bytes into a second packet as outside data, and readGraph rebuilds the objects or returns
 * null with the packet marked failed. Objects bound with doObjectRef are not copied but matched to
 * the reader's own. Later tests feed impossible or damaged graphs, and the fixture compares the
 * number of live nodes before and after each of its tests to find leaks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GraphNode.h"
#include "HostileInput.h"
#include "core/ErrorManager.h"
#include "core/ObjectPacket.h"
#include "core/Property.h"
#include "core/VyrBasePointer.h"
#include "net/InProcessRole.h"

namespace {

// The bytes of a written packet, read back as outside data of the same kind.
std::unique_ptr<ObjectPacket> asOutside(const ObjectPacket& written)
{
    auto in = std::make_unique<ObjectPacket>(written.kind, written.contentLength());
    in->loadFrom(written.data(), static_cast<size_t>(written.contentLength()));
    // The flag is copied by hand because only the content bytes are loaded above; the reader then
    // runs with the writer's setting.
    in->bReplicate = written.bReplicate;
    return in;
}

std::unique_ptr<ObjectPacket> writeGraph(VyrBase* root, int32_t kind, bool replicate = false)
{
    auto out = std::make_unique<ObjectPacket>(kind);
    out->bReplicate = replicate;
    // doPointer2 works in both directions: here it writes root and what root links to, while on a
    // packet being read it sets the pointer.
    out->doPointer2(root);
    return out;
}

class ObjectGraph : public testing::Test {
protected:
    // TearDown runs after the test body's locals are destroyed, so a node still counted here was
    // left behind by the body or by a reader.
    void TearDown() override { EXPECT_EQ(GraphNode::live, liveBefore + kept); }

    int liveBefore = GraphNode::live;
    int kept = 0;
    FatalErrorTrap trap;
};

TEST_F(ObjectGraph, GraphWithEveryPropertyKindReadsBackEqual)
{
    for (int32_t kind : {0, Packet::KIND_HASHED_CLASSES}) {
        GraphNode a, b;
        // c is on the heap because addChild hands it to a, which deletes it along with itself; a
        // and b live on the stack.
        auto* c = new GraphNode;
        a.fill(1);
        b.fill(2);
        c->fill(3);
        a.partner = &b;
        b.partner = &a;  // a cycle: each object is written once
        a.watched = &b;
        a.watchLink.set(&b);
        a.addChild(c);
        // c links to itself, so the reader has to resolve a link to an object whose fields it is
        // still reading.
        c->partner = c;

        auto out = writeGraph(&a, kind);
        auto in = asOutside(*out);
        std::unique_ptr<VyrBase> root(in->readGraph(&GraphNode::classRecord));
        ASSERT_NE(root, nullptr) << std::string(in->errorText().begin(), in->errorText().end());
        auto* a2 = static_cast<GraphNode*>(root.get());
        ASSERT_NE(a2->partner, nullptr);
        GraphNode* b2 = a2->partner;
        auto* c2 = static_cast<GraphNode*>(a2->firstChild);
        ASSERT_NE(c2, nullptr);
        EXPECT_TRUE(a2->sameValues(a));
        EXPECT_TRUE(b2->sameValues(b));
        EXPECT_TRUE(c2->sameValues(*c));
        EXPECT_EQ(b2->partner, a2);
        EXPECT_EQ(c2->partner, c2);
        EXPECT_EQ(a2->watched, b2);
        EXPECT_EQ(a2->watchLink.target, b2);
        EXPECT_EQ(a2->postReplicates, 1);
        EXPECT_EQ(c2->lateReplicates, 1);
        EXPECT_EQ(in->remaining(), 0);
        // b is reachable only through a's partner field, so nobody owns it but the test.
        a2->partner = nullptr;
        delete b2;
    }
}

TEST_F(ObjectGraph, InProcessCopiesCarryRawPointersButOutsideBytesDoNot)
{
    GraphNode a;
    VyrBase outside;
    a.raw = &outside;
    auto out = writeGraph(&a, 0);
    // The same packet is rewound instead of being copied as bytes, which is what lets the raw
    // pointer come back with the same address.
    out->rewindToRead();
    std::unique_ptr<VyrBase> copy(out->readGraph(nullptr));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(static_cast<GraphNode*>(copy.get())->raw, &outside);

    auto again = writeGraph(&a, 0);
    auto in = asOutside(*again);
    EXPECT_EQ(in->readGraph(nullptr), nullptr);
    EXPECT_TRUE(in->failed());
}

TEST_F(ObjectGraph, RegisteredObjectsAreRegisteredAgainWithFreshIds)
{
    InProcessRole role(true);
    InProcessRole::Current current(role);
    VyrBasePointer holder;
    auto* target = new VyrBasePointer;
    holder.addChild(target);
    role.registerObject(&holder, 0);
    role.registerObject(target, 0);
    holder.pObject = target;

    auto out = writeGraph(&holder, 0, true);
    auto in = asOutside(*out);
    VyrBase* copy = in->readGraph(&VyrBasePointer::classRecord);
    ASSERT_NE(copy, nullptr);
    auto* copiedTarget = static_cast<VyrBasePointer*>(copy)->pObject;
    // target was registered after holder and has the later id, so a copy with a higher one got a
    // new id instead of the one written.
    EXPECT_GT(copy->objectUID, target->objectUID);
    EXPECT_EQ(copiedTarget->getParent(), copy);
    EXPECT_EQ(role.lookupObject(copiedTarget->objectUID), copiedTarget);
    // The id is saved first because destroy takes the child away with its parent, and copiedTarget
    // must not be touched after that.
    const int32_t copiedUID = copiedTarget->objectUID;
    copy->destroy();
    EXPECT_EQ(role.lookupObject(copiedUID), nullptr);
    role.unregisterObject(&holder);
}

TEST_F(ObjectGraph, RegisteredObjectsRunTheirPostReplicationHooksOnce)
{
    InProcessRole role(true);
    InProcessRole::Current current(role);
    GraphNode node;
    node.fill(4);
    role.registerObject(&node, 0);

    auto out = writeGraph(&node, 0, true);
    auto in = asOutside(*out);
    std::unique_ptr<VyrBase> copy(in->readGraph(&GraphNode::classRecord));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(static_cast<GraphNode*>(copy.get())->postReplicates, 1);
    EXPECT_EQ(static_cast<GraphNode*>(copy.get())->lateReplicates, 1);
    role.unregisterObject(copy.get());
    role.unregisterObject(&node);
}

TEST_F(ObjectGraph, ObjectRefsBindOutsideObjects)
{
    GraphNode outside, reader;
    GraphNode a;
    a.partner = &outside;
    ObjectPacket out(0);
    out.bReplicate = false;
    // Bound references are matched by order: the writer binds outside first and the reader binds
    // reader first, so each written pointer to outside comes back as &reader. On both sides the
    // binding has to come before the pointers that use it.
    out.doObjectRef(&outside);
    VyrBase* bound = &outside;
    out.doPointer2(bound);
    VyrBase* root = &a;
    out.doPointer2(root);

    auto in = asOutside(out);
    in->doObjectRef(&reader);
    VyrBase* first = nullptr;
    in->doPointer2(first);
    EXPECT_EQ(first, &reader);
    std::unique_ptr<VyrBase> copy(in->readGraph(nullptr));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(static_cast<GraphNode*>(copy.get())->partner, &reader);
    // reader is reached twice, by the direct pointer and through the partner link, yet its hook
    // ran once.
    EXPECT_EQ(reader.postReplicates, 1);
}

// Each hostile graph is refused, and every object its reading made is taken back.
TEST_F(ObjectGraph, HostileGraphsAreRejectedWithoutLeaks)
{
    // expected is the class the root must have, with null making no demand; cut is how many bytes
    // at the end are held back from the reader.
    struct Case {
        const char* what;
        std::function<void(ObjectPacket&)> write;
        const RuntimeClass* expected;
        int32_t cut = 0;
    };
    // Writes only the start of an object: index 1 and a class id, with no fields after them. c is
    // captured by value because the returned lambda outlives this call.
    auto writeClassOnly = [](const RuntimeClass* c) {
        return [c](ObjectPacket& p) {
            uint32_t index = 1;
            p.doPackedUInt(index);
            const RuntimeClass* objectClass = c;
            p.doClassID(objectClass);
        };
    };
    const Case cases[] = {
        {"not an object", writeClassOnly(&BasicLink::classRecord), nullptr},
        {"no factory", writeClassOnly(&Property::classRecord), nullptr},
        {"wrong kind", [](ObjectPacket& p) { VyrBasePointer o; VyrBase* r = &o; p.doPointer2(r); },
         &GraphNode::classRecord},
        {"class id out of range", [](ObjectPacket& p) { uint32_t v = 1, big = 100000; p.doPackedUInt(v); p.doPackedUInt(big); },
         nullptr},
        {"own child",
         [](ObjectPacket& p) {
             ChildListWriter w;
             w.written = {&w};
             VyrBase* r = &w;
             p.doPointer2(r);
         },
         nullptr},
        {"child twice",
         [](ObjectPacket& p) {
             ChildListWriter w;
             GraphNode child;
             w.written = {&child, &child};
             VyrBase* r = &w;
             p.doPointer2(r);
         },
         nullptr},
        {"nested too deeply",
         [](ObjectPacket& p) {
             // Each partner is written inside the node before it, so five nodes more than
             // kMaxDepth take the reader past its limit.
             std::vector<std::unique_ptr<GraphNode>> chain(ObjectPacket::kMaxDepth + 5);
             for (auto& n : chain) {
                 n = std::make_unique<GraphNode>();
             }
             for (size_t i = 0; i + 1 < chain.size(); ++i) {
                 chain[i]->partner = chain[i + 1].get();
             }
             VyrBase* r = chain[0].get();
             p.doPointer2(r);
         },
         nullptr},
        {"truncated", [](ObjectPacket& p) { GraphNode n; n.fill(4); VyrBase* r = &n; p.doPointer2(r); }, nullptr, 3},
    };
    for (const Case& c : cases) {
        ObjectPacket out(0);
        out.bReplicate = false;
        c.write(out);
        ObjectPacket in(0, out.contentLength());
        in.bReplicate = false;
        // The packet is sized for the full content but loaded with cut bytes fewer, so with a cut
        // of 3 the reader runs out before the node is complete.
        in.loadFrom(out.data(), static_cast<size_t>(out.contentLength() - c.cut));
        // The count is taken after c.write, whose own nodes are gone by now, so a difference comes
        // from the reader alone.
        const int before = GraphNode::live;
        EXPECT_EQ(in.readGraph(c.expected), nullptr) << c.what;
        EXPECT_TRUE(in.failed()) << c.what;
        EXPECT_EQ(GraphNode::live, before) << c.what;
    }
}

TEST_F(ObjectGraph, RejectedGraphGivesBackAdoptedOutsideObjects)
{
    ChildListWriter w;
    GraphNode outside;
    // outside is listed first so that it is adopted before w, listed as its own child, makes the
    // graph fail.
    w.written = {&outside, &w};
    ObjectPacket out(0);
    out.bReplicate = false;
    out.doObjectRef(&outside);
    VyrBase* r = &w;
    out.doPointer2(r);

    GraphNode mine;
    auto in = asOutside(out);
    in->doObjectRef(&mine);
    EXPECT_EQ(in->readGraph(nullptr), nullptr);
    // mine belongs to this test, so the failed read must undo the adoption; a parent left here
    // would point to a discarded object.
    EXPECT_EQ(mine.parent, nullptr);
}

TEST_F(ObjectGraph, RandomBytesNeverCrashTheReaders)
{
    // Mutations of real graphs from a fixed generator, so that a failure can be replayed; the libFuzzer
    // target explores further.
    uint32_t state = 12345;
    // The top byte of the state is used because the low bits of such a generator repeat after a
    // few steps. Unsigned arithmetic wraps at 32 bits, which keeps the sequence the same on each
    // run.
    auto next = [&] { return (state = state * 1664525u + 1013904223u) >> 24; };
    GraphNode seedNode;
    seedNode.fill(5);
    seedNode.addChild(new GraphNode);
    auto seed = writeGraph(&seedNode, 0);
    std::vector<uint8_t> base(seed->data(), seed->data() + seed->contentLength());
    base.insert(base.begin(), 0);
    for (int round = 0; round < 2000; ++round) {
        std::vector<uint8_t> bytes = base;
        const int edits = 1 + static_cast<int>(next() % 8);
        for (int e = 0; e < edits; ++e) {
            // The right side of an assignment is evaluated first, so the new value is drawn before
            // the position; drawing them the other way round would change the replayed sequence.
            bytes[next() % bytes.size()] = static_cast<uint8_t>(next());
        }
        bytes.resize(bytes.size() - next() % 4);
        // Nothing is compared here: a round passes by returning, and leaked nodes show up in
        // TearDown.
        feedHostileBytes(bytes.data(), bytes.size());
    }
}

}

TEST(ObjectPacketHostile, AFailedGraphLeavesAnAdoptedOutsideObjectAlive)
{
    // Found by the fuzzer: the graph adopts the reader's bound outside object under an embedded part of a
    // node it made, then fails; discarding the node must not delete the outside object with it.
    const std::vector<uint8_t> bytes = {
        0x04, 0xee, 0x05, 0xb6, 0x9c, 0xff, 0xd8, 0x04, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45,
        0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45,
        0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45,
        0x45, 0x45, 0xbb, 0xb3, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45,
        0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x01, 0x00,
        0x00, 0x00, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45,
        0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45,
        0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0xbb, 0xb3, 0x45, 0x45,
        0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45,
        0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45,
        0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0xee, 0x05, 0xb4, 0x9c, 0xd8, 0xb3, 0xd8, 0x00, 0xd8, 0x0d,
        0xd8, 0x00
    };
    // This test does not use the fixture, so its node count and its trap do not apply; the test
    // passes if the call returns.
    feedHostileBytes(bytes.data(), bytes.size());
}
