// The master-server datagrams byte by byte, and the readers' answers to hostile bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "core/Packet.h"
#include "online/MasterServerDatagram.h"

namespace {

using Datagram = MasterServerDatagram;

// Only the written content is copied, contentLength() bytes from the start, so the exact
// comparisons below do not depend on the packet's capacity.
std::vector<uint8_t> bytesOf(const Packet& packet) { return {packet.data(), packet.data() + packet.contentLength()}; }

// doRequest serves both directions: the empty packet made here takes the request's fields, while
// one filled by readable() gives them back. The verdict of the write is ignored, which lets the
// tests encode values that only the reader refuses, such as a 16-character keyword or a version
// that is not a number.
std::vector<uint8_t> heartbeatBytes(const Datagram::Heartbeat& heartbeat)
{
    Packet packet(Packet::KIND_NETWORK);
    Datagram::Request request{Datagram::KIND_HEARTBEAT, heartbeat};
    Datagram::doRequest(packet, request);
    return bytesOf(packet);
}

// A test may dereference the result right inside a call: the temporary packet lives until the end
// of that full expression, so the read is over before it is destroyed.
std::unique_ptr<Packet> readable(const std::vector<uint8_t>& bytes)
{
    auto packet = std::make_unique<Packet>(Packet::KIND_NETWORK, 4096);
    packet->loadFrom(bytes.data(), bytes.size());
    return packet;
}

// The lengths of the two texts are part of the byte offsets used below. The 15-letter game name
// gives the count expected at byte 11 and the 16 in kLocationAt, and the keyword's length decides
// how far the search range lies from the end. Changing either text means recounting those offsets.
Datagram::Heartbeat sampleHeartbeat()
{
    Datagram::Heartbeat h;
    h.sessionId = 0x12345678;
    h.language = 3;
    h.gameName = u"ZVKGrimtidedemo";
    h.version = 5.05;
    h.location = V3(0.5f, -0.25f, 0.75f);
    h.searchRange = 1;
    h.maxPlayers = 4;
    h.keyword = u"friends";
    return h;
}

// A match that has this game host, with the peer 10.0.0.1:23016 at (0, 1, 0).
Datagram::Reply sampleMatch()
{
    Datagram::Reply match;
    match.kind = Datagram::KIND_MATCH;
    match.hostLocally = true;
    match.peerAddress = 0x0A000001;
    match.peerPort = 23016;
    match.peerLocation = V3(0, 1, 0);
    return match;
}

}  // namespace

TEST(MasterServerDatagram, TheHeartbeatStartsWithMarkerKindSessionBitByteAndLanguage)
{
    Datagram::Heartbeat h = sampleHeartbeat();
    std::vector<uint8_t> bytes = heartbeatBytes(h);
    // Eleven bytes: four of marker, the kind, the session id 0x12345678 with its lowest byte
    // first, the bit byte with no flag set, and the language.
    const std::vector<uint8_t> head{0xFB, 0xFC, 0xFD, 0xFE, 0x01, 0x78, 0x56, 0x34, 0x12, 0x00, 0x03};
    // This has to stop the test: the slice of 11 bytes and the look at bytes[11] would run past
    // the end of a shorter datagram.
    ASSERT_GT(bytes.size(), head.size());
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 11), head);
    EXPECT_EQ(bytes[11], 15) << "the game name's byte count follows the language";

    h.bReplyRequested = true;
    h.bFriendsGame = true;
    EXPECT_EQ(heartbeatBytes(h)[9], 0x0A) << "reply requested is bit 1, friends game bit 3 of the same byte";
    h.hosting = true;
    h.bReplyRequested = false;
    h.bDoNotMatch = true;
    // The friends flag is still set from above and gives 8; hosting and do-not-match add bits 0
    // and 2, so 8 + 4 + 1 = 0x0D. Bit 1 is clear again because the reply request was withdrawn.
    EXPECT_EQ(heartbeatBytes(h)[9], 0x0D);
}

TEST(MasterServerDatagram, UnregisterIsTheMarkerKindFourAndSessionIdAndProbeTheMarkerAlone)
{
    Packet unregister(Packet::KIND_NETWORK);
    // The heartbeat part stays as constructed except for its session id, the one field of it that
    // an unregister carries: four marker bytes, the kind and four id bytes make the nine expected.
    Datagram::Request request{Datagram::KIND_UNREGISTER, {}};
    request.heartbeat.sessionId = 0x01020304;
    Datagram::doRequest(unregister, request);
    EXPECT_EQ(bytesOf(unregister), (std::vector<uint8_t>{0xFB, 0xFC, 0xFD, 0xFE, 0x04, 0x04, 0x03, 0x02, 0x01}));
    Datagram::Request read;
    EXPECT_EQ(Datagram::doRequest(*readable(bytesOf(unregister)), read), u"");
    EXPECT_EQ(read.heartbeat.sessionId, 0x01020304u);
    EXPECT_EQ(Datagram::doRequest(*readable({0xFB, 0xFC, 0xFD, 0xFE, 0x04}), read), u"malformed")
        << "an unregister without its session id proves nothing";
    Packet probe(Packet::KIND_NETWORK);
    Datagram::writeProbe(probe);
    EXPECT_EQ(bytesOf(probe), (std::vector<uint8_t>{0xFB, 0xFC, 0xFD, 0xFE}));
}

TEST(MasterServerDatagram, EveryDatagramReadsBackAsItWasWritten)
{
    auto packet = readable(heartbeatBytes(sampleHeartbeat()));
    Datagram::Request request;
    ASSERT_EQ(Datagram::doRequest(*packet, request), u"");
    EXPECT_EQ(request.kind, Datagram::KIND_HEARTBEAT);
    EXPECT_EQ(request.heartbeat.sessionId, 0x12345678u);
    EXPECT_EQ(request.heartbeat.gameName, u"ZVKGrimtidedemo");
    EXPECT_EQ(request.heartbeat.keyword, u"friends");
    // The version travels as a four-byte float. 5.05 has no exact float, so the double that comes
    // back differs slightly from the one written and has to be compared at float precision.
    EXPECT_FLOAT_EQ(static_cast<float>(request.heartbeat.version), 5.05f);
    EXPECT_FLOAT_EQ(request.heartbeat.location.y, -0.25f);
    EXPECT_EQ(request.heartbeat.searchRange, 1);

    Datagram::Reply match = sampleMatch();
    Packet written(Packet::KIND_NETWORK);
    Datagram::doReply(written, match);
    const std::vector<uint8_t> bytes = bytesOf(written);
    // The port 23016 is 0x59E8, hence E8 before 59; the address 0x0A000001 likewise ends with its
    // 0x0A.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8),
              (std::vector<uint8_t>{0x03, 0x01, 0x01, 0x00, 0x00, 0x0A, 0xE8, 0x59}))
        << "kind, bit byte, address and port in host order, little-endian";
    auto in = readable(bytes);
    Datagram::Reply read;
    ASSERT_EQ(Datagram::doReply(*in, read), u"");
    EXPECT_EQ(read.peerAddress, 0x0A000001u);
    EXPECT_EQ(read.peerPort, 23016);
    EXPECT_FLOAT_EQ(read.peerLocation.y, 1.0f);
}

TEST(MasterServerDatagram, HostileRequestsAreRefusedWithWhatWasWrong)
{
    // Each bad datagram is a copy of this one with a single change, so a verdict can be traced to
    // that change. The long keyword is the exception: it is encoded anew, because its count has to
    // agree with its letters.
    std::vector<uint8_t> sound = heartbeatBytes(sampleHeartbeat());
    Datagram::Heartbeat longKeyword = sampleHeartbeat();
    longKeyword.keyword = u"sixteen-letters!";
    std::vector<uint8_t> badMarker = sound;
    badMarker[0] = 0xFA;
    std::vector<uint8_t> badKind = sound;
    badKind[4] = 0x02;
    // The keyword comes last, so it loses three letters while its count still promises seven.
    std::vector<uint8_t> cut(sound.begin(), sound.end() - 3);
    std::vector<uint8_t> trailing = sound;
    trailing.push_back(0);
    std::vector<uint8_t> badRange = sound;
    // The index counts from the end, past the keyword, so it holds whatever the game name's length
    // is but moves when the sample's keyword gets longer or shorter.
    badRange[sound.size() - 11] = 0x05;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::u16string verdict;
    };
    const Case cases[] = {
        {"wrong marker", badMarker, u"marker"},
        {"reply kind sent to the master server", badKind, u"kind"},
        {"cut short", cut, u"malformed"},
        {"shorter than the marker", {0xFB, 0xFC}, u"malformed"},
        {"bytes after the keyword", trailing, u"trailing"},
        {"keyword over 15 characters", heartbeatBytes(longKeyword), u"malformed"},
        {"search range out of its range", badRange, u"malformed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto packet = readable(c.bytes);
        Datagram::Request request;
        EXPECT_EQ(Datagram::doRequest(*packet, request), c.verdict);
    }
}

// The third argument of doReply, true for a host that already runs, shortens the read: the
// eight-byte match below has no location and still passes. A field inside the head that is cut
// short is refused all the same.
TEST(MasterServerDatagram, ARunningHostReadsOnlyTheHeadOfAMatch)
{
    // Host-locally 0: only the bit byte is read, whatever follows.
    auto duplicate = readable({0x03, 0x00, 0xFF, 0xFF});
    Datagram::Reply reply;
    EXPECT_EQ(Datagram::doReply(*duplicate, reply, true), u"");
    EXPECT_FALSE(reply.hostLocally);
    // Host-locally 1 and the address whole: the location is not needed.
    auto headOnly = readable({0x03, 0x01, 0x01, 0x00, 0x00, 0x0A, 0xE8, 0x59});
    EXPECT_EQ(Datagram::doReply(*headOnly, reply, true), u"");
    EXPECT_EQ(reply.peerAddress, 0x0A000001u);
    EXPECT_EQ(reply.peerPort, 23016);
    // The host-locally bit is set, so the address is wanted, but only two of its four bytes are
    // there.
    auto cut = readable({0x03, 0x01, 0x01, 0x00});
    EXPECT_EQ(Datagram::doReply(*cut, reply, true), u"malformed");
    // Kind 1 is the heartbeat's, which is a request and so no kind of reply.
    auto unknown = readable({0x01});
    EXPECT_EQ(Datagram::doReply(*unknown, reply), u"kind");
}

// A reply is read field by field up to its kind's last one: bytes after it are not read, while a reply cut inside a
// field is refused.
TEST(MasterServerDatagram, AReplyWithBytesLeftOverReadsAndOneCutInsideAFieldIsRefused)
{
    Datagram::Reply error;
    error.message = u"Wrong version.";
    Datagram::Reply accepted;
    accepted.kind = Datagram::KIND_ACCEPTED;
    accepted.heartbeatInterval = 30;
    Datagram::Reply match = sampleMatch();
    Datagram::Reply challenge;
    challenge.kind = Datagram::KIND_CHALLENGE;
    challenge.cookie = 0x0123456789ABCDEFull;
    for (const Datagram::Reply& sent : {error, accepted, match, challenge}) {
        SCOPED_TRACE(sent.kind);
        Packet written(Packet::KIND_NETWORK);
        // doReply takes its reply by a reference it may also read into, so the constant element of
        // the list is copied first.
        Datagram::Reply copy = sent;
        Datagram::doReply(written, copy);
        const std::vector<uint8_t> bytes = bytesOf(written);
        std::vector<uint8_t> longer = bytes;
        longer.insert(longer.end(), {0x41, 0x00, 0xFF});
        // A fresh reply for each kind lets all the fields be compared without asking which ones
        // the kind carries: those it does not carry keep their constructed values on both sides.
        Datagram::Reply read;
        ASSERT_EQ(Datagram::doReply(*readable(longer), read), u"");
        EXPECT_EQ(read.kind, sent.kind);
        EXPECT_EQ(read.message, sent.message);
        EXPECT_EQ(read.heartbeatInterval, sent.heartbeatInterval);
        EXPECT_EQ(read.peerAddress, sent.peerAddress);
        EXPECT_EQ(read.peerPort, sent.peerPort);
        EXPECT_EQ(read.peerLocation.y, sent.peerLocation.y);
        EXPECT_EQ(read.cookie, sent.cookie);
        // One byte less always falls inside the kind's last field, since the written bytes end
        // with it.
        const std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 1);
        EXPECT_EQ(Datagram::doReply(*readable(cut), read), u"malformed");
    }
}

// A heartbeat's version that is not finite is refused; an acceptance's heartbeat interval, the master server's own
// choice, reads as sent whatever float its four bytes hold.
TEST(MasterServerDatagram, AVersionThatIsNotFiniteIsRefusedAndEveryIntervalReadsAsSent)
{
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    for (const double bad : {nan, inf, -inf}) {
        SCOPED_TRACE(bad);
        Datagram::Heartbeat h = sampleHeartbeat();
        h.version = bad;
        Datagram::Request request;
        EXPECT_EQ(Datagram::doRequest(*readable(heartbeatBytes(h)), request), u"non-finite");
    }
    const float tiny = std::numeric_limits<float>::denorm_min();
    const float largest = std::numeric_limits<float>::max();
    for (const double interval : {nan, inf, -inf, 0.0, -0.0, -20.0, double(tiny), 1e-9, 1e30, double(largest)}) {
        SCOPED_TRACE(interval);
        Datagram::Reply accepted;
        accepted.kind = Datagram::KIND_ACCEPTED;
        accepted.heartbeatInterval = interval;
        Packet packet(Packet::KIND_NETWORK);
        Datagram::doReply(packet, accepted);
        Datagram::Reply read;
        ASSERT_EQ(Datagram::doReply(*readable(bytesOf(packet)), read), u"");
        EXPECT_EQ(read.kind, Datagram::KIND_ACCEPTED);
        // The bits are compared because a NaN never equals itself and -0.0 equals 0.0, so a
        // comparison of values would fail for the one and miss a lost sign in the other. The
        // expected value goes through float first: 1e-9, for one, is not the same double after its
        // trip through four bytes.
        EXPECT_EQ(std::bit_cast<uint64_t>(read.heartbeatInterval), std::bit_cast<uint64_t>(double(float(interval))));
    }
    // The locations are 16-bit floats, which read as finite numbers whatever their bits.
    std::vector<uint8_t> bytes = heartbeatBytes(sampleHeartbeat());
    // Marker, kind, session id, bit byte, language, the game name's count with its 15 letters, and
    // the version: 31 bytes stand before the location.
    constexpr size_t kLocationAt = 4 + 1 + 4 + 1 + 1 + 16 + 4;
    // Six bytes cover the three coordinates. All bits set would be a NaN in the IEEE 16-bit
    // format, which makes it the telling pattern for this check.
    std::fill(bytes.begin() + kLocationAt, bytes.begin() + kLocationAt + 6, 0xFF);
    Datagram::Request request;
    EXPECT_EQ(Datagram::doRequest(*readable(bytes), request), u"");
    EXPECT_TRUE(std::isfinite(request.heartbeat.location.x));
}
