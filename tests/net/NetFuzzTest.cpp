/*
 * Feeds 40000 random datagrams straight into serviceInPacket of a connected server and client by
 * turns, and checks the queue and node limits after each. The fuzzer is given the target's current
 * peer UID and sequenceIn every round, so part of the noise fits the live connection and gets as
 * far as fragment handling. The fixed seed repeats the same draws on each run; one added draw
 * changes everything generated after it.
 */
#include <gtest/gtest.h>

#include <random>

#include <zlib.h>
#include <vector>

#include "WireWriter.h"
#include "HostHarness.h"

namespace {

// Makes datagrams that look more or less like ours: pure noise, control packets with random fields,
// sequenced datagrams of a connected peer with random sequences, acks, tags, lengths and CRCs, and
// truncations of all of them.
class DatagramFuzzer {
public:
    explicit DatagramFuzzer(uint32_t seed) : random(seed) {}

    std::vector<uint8_t> next(uint32_t peerUID, int32_t sequenceIn)
    {
        WireWriter w;
        // Cases 2 and 3 both fall to the default, so half of the datagrams are sequenced ones.
        switch (pick(4)) {
        case 0: noise(w, pick(600)); break;
        case 1:
            w.raw32(0xfefdfcfb).raw32(pick(6));
            controlFields(w);
            break;
        default: sequenced(w, peerUID, sequenceIn); break;
        }
        std::vector<uint8_t> bytes = w.content();
        if (pick(4) == 0 && !bytes.empty()) {
            bytes.resize(pick(uint32_t(bytes.size())));
        }
        // The cut above leaves 0 to size - 1 bytes, so emptiness is tested again before a byte is
        // indexed.
        if (pick(8) == 0 && !bytes.empty()) {
            bytes[pick(uint32_t(bytes.size()))] ^= uint8_t(1u << pick(8));
        }
        return bytes;
    }

private:
    uint32_t pick(uint32_t n) { return n == 0 ? 0 : uint32_t(random() % n); }

    void noise(WireWriter& w, uint32_t n)
    {
        std::vector<uint8_t> bytes(n);
        for (uint8_t& b : bytes) {
            b = uint8_t(random());
        }
        w.bytes(bytes);
    }

    void controlFields(WireWriter& w)
    {
        for (uint32_t i = pick(5); i > 0; --i) {
            switch (pick(4)) {
            case 0: w.string(pick(2) ? u"ZVKGrimtidedemo" : std::u16string(pick(80), u'x')); break;
            case 1: w.real(pick(2) ? 5.05 : double(int32_t(random())) / 1000.0); break;
            case 2: w.raw32(uint32_t(random())); break;
            // Shifting by 0 to 31 bits mixes small and huge values; a shift by 32 would be
            // undefined.
            default: w.packed(uint32_t(random()) >> pick(32)); break;
            }
        }
    }

    void sequenced(WireWriter& w, uint32_t peerUID, int32_t sequenceIn)
    {
        w.raw32(pick(8) ? peerUID : uint32_t(random()));
        // With sequenceIn 10, offset 1 gives the expected 11, 3 gives 13 and leaves a gap at 11
        // and 12, and 0 or -1 repeats old numbers. At sequenceIn 0, -1 wraps to 4294967295.
        const int32_t offsets[] = {1, 1, 1, 2, 3, -1, 0, 5000, int32_t(pick(100))};
        w.packed(pick(10) ? uint32_t(sequenceIn + offsets[pick(9)]) : uint32_t(random()));
        w.bit(pick(2));
        w.packed(pick(4) ? pick(50) : uint32_t(random()));
        for (uint32_t items = pick(4); items > 0; --items) {
            const bool tag = pick(3) != 0;
            w.bit(tag);
            // A clear tag bit introduces a resend request, which is a sequence number without
            // length, CRC or body.
            if (!tag) {
                w.packed(pick(60));
                continue;
            }
            const uint32_t length = pick(8) ? pick(700) : uint32_t(random());
            // The body can be shorter than the length announced, but not longer. A length of
            // 3000000000 gets at most 799 bytes, which also keeps the test from allocating it.
            std::vector<uint8_t> body(length <= 800 && pick(8) ? length : std::min(length, pick(800)));
            for (uint8_t& b : body) {
                b = uint8_t(random());
            }
            w.packed(length);
            // The CRC covers the bytes really written, so a shortened body can still carry a
            // matching one.
            w.raw32(pick(3) ? uint32_t(crc32(0, body.data(), uInt(body.size()))) : uint32_t(random()));
            w.bytes(body);
        }
    }

    std::mt19937 random;
};

} // namespace

using NetFuzzTest = HostFixture;

// Randomised datagrams from the connected client's address and from strangers, into both peers' receive paths:
// nothing may crash, overread or grow without bound, and the peers still talk afterwards.
TEST_F(NetFuzzTest, RandomDatagramsNeverCrashOrGrowWithoutBound)
{
    auto server = makeHost(true, u"Host");
    auto client = makeHost(false, u"Pilot");
    connect(*client, *server);
    ASSERT_EQ(server->getNodeCount(), 1);
    const NetAddress clientAddress = addressOf(*client);
    const NetAddress serverAddress = addressOf(*server);
    const NetAddress stranger(NetAddress::kLoopback, 999);

    DatagramFuzzer fuzzer(12345);
    for (int i = 0; i < 40000; ++i) {
        const bool toServer = i % 2 == 0;
        RecordingHost& target = toServer ? *server : *client;
        // Looked up afresh each round, since an earlier datagram may have changed the nodes; with
        // none left, UID and sequence are 0.
        Node* peer = target.getNodeCount() > 0 ? target.getNodes()[0].get() : nullptr;
        const uint32_t uid = peer ? peer->nodeUID : 0;
        const NetAddress& from = i % 7 == 0 ? stranger : (toServer ? clientAddress : serverAddress);
        target.serviceInPacket(*WireWriter::received(fuzzer.next(uid, peer ? peer->sequenceIn : 0), from));
        // 400 steps of 0.01 s make 4 s in all, less than the 5 s of silence after which a peer is
        // dropped.
        if (i % 100 == 0) {
            advance(0.01);
            server->serviceIncoming();
            client->serviceIncoming();
        }
        for (const auto& node : target.getNodes()) {
            ASSERT_LE(node->inQarrived.size(), size_t(Node::kSequenceWindow));
            ASSERT_LE(node->inQcontiguous.size(), size_t(Node::kSequenceWindow));
        }
        ASSERT_LE(target.getNodeCount(), 4);
    }
    // Guards against a loop that passes only because everything was rejected early.
    EXPECT_GT(server->messages.size() + client->messages.size(), 0u) << "the noise never reached a complete message";
    // Whatever the noise did, a fresh client still connects and is heard.
    auto fresh = makeHost(false, u"Fresh");
    // The loop tolerates up to four nodes, so the limit is raised to leave a slot for the
    // newcomer.
    server->maxNodes = 10;
    connect(*fresh, *server);
    ASSERT_EQ(fresh->getNodeCount(), 1);
    // Found by address because the first node may still be the old client's.
    server->sendMessage(std::vector<uint8_t>{1, 2, 3}, *server->findNodeByAddress(addressOf(*fresh)));
    fresh->serviceIncoming();
    EXPECT_EQ(fresh->messages.size(), 1u);
}
