#include "online/MasterServerDatagram.h"

#include "core/Packet.h"

namespace {

bool isRequestKind(int32_t kind)
{
    return kind == MasterServerDatagram::KIND_HEARTBEAT || kind == MasterServerDatagram::KIND_UNREGISTER;
}

bool isReplyKind(int32_t kind)
{
    return kind == MasterServerDatagram::KIND_ERROR || kind == MasterServerDatagram::KIND_ACCEPTED ||
           kind == MasterServerDatagram::KIND_MATCH;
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
}

std::u16string MasterServerDatagram::verdict(const Packet& packet, bool wholeRead)
{
    if (packet.bWriting) {
        return {};
    }
    if (packet.failed()) {
        return u"malformed";
    }
    return wholeRead && packet.remaining() > 0 ? u"trailing" : u"";
}

std::u16string MasterServerDatagram::doRequest(Packet& packet, Request& request)
{
    uint32_t marker = kMarker;
    packet.doRaw32(marker);
    if (marker != kMarker) {
        return packet.failed() ? u"malformed" : u"marker";
    }
    packet.doPackedInt(request.kind);
    if (!packet.bWriting && !packet.failed() && !isRequestKind(request.kind)) {
        return u"kind";
    }
    if (request.kind == KIND_HEARTBEAT) {
        doHeartbeat(packet, request.heartbeat);
    }
    return verdict(packet, true);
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
    case KIND_MATCH:
        packet.doBool(reply.hostLocally);
        if (matchHeadOnly && !reply.hostLocally) {
            return verdict(packet, false);
        }
        packet.doAddress(reply.peerAddress, reply.peerPort);
        if (matchHeadOnly) {
            return verdict(packet, false);
        }
        packet.doVectorFloat16(reply.peerLocation);
        break;
    default:
        break;
    }
    return verdict(packet, true);
}

void MasterServerDatagram::writeProbe(Packet& packet)
{
    uint32_t marker = kMarker;
    packet.doRaw32(marker);
}
