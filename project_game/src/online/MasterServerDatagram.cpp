/*
 * Each message between game and master server is described once, as a sequence of calls on a
 * Packet that either writes the fields or fills them in, depending on the packet's direction. The
 * order of those calls is therefore the wire format, and a change to it changes both sides
 * together. Reading checks the marker and the kind early, then lets verdict judge the packet after
 * the last field. An empty text means that it was accepted.
 */
#include "online/MasterServerDatagram.h"

#include <algorithm>
#include <cmath>

#include "core/Packet.h"

namespace {

bool isRequestKind(int32_t kind)
{
    return kind == MasterServerDatagram::KIND_HEARTBEAT || kind == MasterServerDatagram::KIND_UNREGISTER;
}

bool isReplyKind(int32_t kind)
{
    return kind == MasterServerDatagram::KIND_ERROR || kind == MasterServerDatagram::KIND_ACCEPTED ||
           kind == MasterServerDatagram::KIND_MATCH || kind == MasterServerDatagram::KIND_CHALLENGE;
}

// A cookie travels as two raw words, the low one first.
void doCookie(Packet& packet, uint64_t& cookie)
{
    // When writing, the halves are sent and put back together unchanged; when reading, both are
    // replaced before the cookie is rebuilt. 0x1122334455667788 travels as 0x55667788, then
    // 0x11223344.
    uint32_t low = uint32_t(cookie);
    uint32_t high = uint32_t(cookie >> 32);
    packet.doRaw32(low);
    packet.doRaw32(high);
    cookie = (uint64_t(high) << 32) | low;
}

}  // namespace

void MasterServerDatagram::doHeartbeat(Packet& packet, Heartbeat& heartbeat)
{
    packet.doRaw32(heartbeat.sessionId);
    packet.doBool(heartbeat.hosting);
    packet.doBool(heartbeat.bReplyRequested);
    packet.doBool(heartbeat.bDoNotMatch);
    packet.doBytes(&heartbeat.language, 1);
    packet.doUString(heartbeat.gameName, kMaxGameName);
    packet.doDoubleAsFloat(heartbeat.version);
    packet.doBool(heartbeat.bFriendsGame);
    packet.doVectorFloat16(heartbeat.location);
    packet.doPackedIntIn(heartbeat.searchRange, 0, kMaxSearchRange);
    packet.doPackedIntIn(heartbeat.playersConnected, 0, kMaxPlayers);
    packet.doPackedIntIn(heartbeat.maxPlayers, 0, kMaxPlayers);
    packet.doUString(heartbeat.keyword, kMaxKeyword);
    packet.doBool(heartbeat.carriesCookie);
    // The flag has just been written or read, so both sides agree on whether the cookie follows.
    if (heartbeat.carriesCookie) {
        doCookie(packet, heartbeat.cookie);
    }
}

std::u16string MasterServerDatagram::verdict(const Packet& packet, bool wholeRead,
                                             std::initializer_list<double> numbers)
{
    if (packet.bWriting) {
        return {};
    }
    // Tested first, because after a failed read neither the numbers nor the bytes left over say
    // anything about what was sent.
    if (packet.failed()) {
        return u"malformed";
    }
    if (!std::all_of(numbers.begin(), numbers.end(), [](double n) { return std::isfinite(n); })) {
        return u"non-finite";
    }
    return wholeRead && packet.remaining() > 0 ? u"trailing" : u"";
}

std::u16string MasterServerDatagram::doRequest(Packet& packet, Request& request)
{
    uint32_t marker = kMarker;
    packet.doRaw32(marker);
    // Writing leaves the marker as it was, so this concerns readers. A datagram too short to hold
    // a marker is told apart from one that holds another value.
    if (marker != kMarker) {
        return packet.failed() ? u"malformed" : u"marker";
    }
    packet.doPackedInt(request.kind);
    // A kind that could not be read is not called unknown; the failure stays in the packet and
    // verdict reports it as malformed.
    if (!packet.bWriting && !packet.failed() && !isRequestKind(request.kind)) {
        return u"kind";
    }
    if (request.kind == KIND_UNREGISTER) {
        packet.doRaw32(request.heartbeat.sessionId);
        return verdict(packet, true);
    }
    doHeartbeat(packet, request.heartbeat);
    // 16-bit floats are read as finite numbers whatever their bits; the version is a full float.
    return verdict(packet, true, {request.heartbeat.version});
}

std::u16string MasterServerDatagram::doReply(Packet& packet, Reply& reply, bool matchHeadOnly)
{
    packet.doPackedInt(reply.kind);
    if (!packet.bWriting && !packet.failed() && !isReplyKind(reply.kind)) {
        return u"kind";
    }
    switch (reply.kind) {
    case KIND_ERROR:
        packet.doUString(reply.message);
        break;
    case KIND_ACCEPTED:
        packet.doDoubleAsFloat(reply.heartbeatInterval);
        break;
    case KIND_CHALLENGE:
        doCookie(packet, reply.cookie);
        break;
    case KIND_MATCH:
        packet.doBool(reply.hostLocally);
        // A head-only reader needs the peer's address only when it is to host; otherwise it stops
        // after the bit. When it does host, it reads the address and leaves out the location.
        if (matchHeadOnly && !reply.hostLocally) {
            break;
        }
        packet.doAddress(reply.peerAddress, reply.peerPort);
        if (!matchHeadOnly) {
            packet.doVectorFloat16(reply.peerLocation);
        }
        break;
    default:
        break;
    }
    // Bytes after the fields are not read. The heartbeat interval is the master server's and is taken as sent.
    return verdict(packet, false);
}

void MasterServerDatagram::writeProbe(Packet& packet)
{
    // The packet takes its value by reference to be able to fill it in, so the constant is copied
    // into a variable first.
    uint32_t marker = kMarker;
    packet.doRaw32(marker);
}
