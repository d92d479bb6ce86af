#pragma once
// Datagrams a game sends to the master server, and the replies read back, for the master server's tests.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Packet.h"
#include "online/MasterServerDatagram.h"

namespace masterwire {

using Datagram = MasterServerDatagram;

inline Datagram::Heartbeat heartbeat(uint32_t sessionId, const std::u16string& keyword, bool friends = true)
{
    Datagram::Heartbeat h;
    h.sessionId = sessionId;
    h.bReplyRequested = true;
    h.gameName = u"ZVKGrimtidedemo";
    h.version = 5.05;
    h.bFriendsGame = friends;
    h.keyword = keyword;
    return h;
}

// A hosting game's heartbeat (a friends' game when it has a keyword) with the players it counts and its most.
inline Datagram::Heartbeat hostingHeartbeat(uint32_t sessionId, const std::u16string& keyword, int32_t players,
                                            int32_t maxPlayers)
{
    Datagram::Heartbeat h = heartbeat(sessionId, keyword, !keyword.empty());
    h.hosting = true;
    h.playersConnected = players;
    h.maxPlayers = maxPlayers;
    return h;
}

inline std::vector<uint8_t> bytesOf(Datagram::Request request)
{
    Packet packet(Packet::KIND_NETWORK);
    Datagram::doRequest(packet, request);
    return {packet.data(), packet.data() + packet.contentLength()};
}

inline std::vector<uint8_t> bytesOf(const Datagram::Heartbeat& h)
{
    return bytesOf(Datagram::Request{Datagram::KIND_HEARTBEAT, h});
}

inline std::vector<uint8_t> bytesOf(Datagram::Reply reply)
{
    Packet packet(Packet::KIND_NETWORK);
    Datagram::doReply(packet, reply);
    return {packet.data(), packet.data() + packet.contentLength()};
}

// The message in the bytes, read by `read`; its kind is -1 when they do not read as one.
template <class Message, class Read>
Message messageOf(const std::vector<uint8_t>& bytes, Read read)
{
    Packet packet(Packet::KIND_NETWORK, 4096);
    Message message;
    if (!packet.loadFrom(bytes.data(), bytes.size()) || !read(packet, message).empty()) {
        message.kind = -1;
    }
    return message;
}

inline Datagram::Reply replyOf(const std::vector<uint8_t>& bytes)
{
    return messageOf<Datagram::Reply>(bytes, [](Packet& p, Datagram::Reply& r) { return Datagram::doReply(p, r); });
}

inline Datagram::Request requestOf(const std::vector<uint8_t>& bytes)
{
    return messageOf<Datagram::Request>(bytes, Datagram::doRequest);
}

// The heartbeat in the bytes again, echoing the cookie; the bytes unchanged when they are no heartbeat.
inline std::vector<uint8_t> withCookie(const std::vector<uint8_t>& bytes, uint64_t cookie)
{
    Datagram::Request request = requestOf(bytes);
    if (request.kind != Datagram::KIND_HEARTBEAT) {
        return bytes;
    }
    request.heartbeat.carriesCookie = true;
    request.heartbeat.cookie = cookie;
    return bytesOf(request);
}

// The cookie of a challenge in the replies to the address and port, if there is one.
template <class Outgoing>
std::optional<uint64_t> challengeIn(const std::vector<Outgoing>& out, uint32_t address, uint16_t port)
{
    for (const auto& o : out) {
        const Datagram::Reply reply = replyOf(o.bytes);
        if (o.address == address && o.port == port && reply.kind == Datagram::KIND_CHALLENGE) {
            return reply.cookie;
        }
    }
    return std::nullopt;
}

// A game registering as the net manager does: a heartbeat that asks for a reply, sent again when three seconds
// pass without an acceptance, until the third time; a challenge answered at once by the heartbeat again, echoing
// its cookie. Once listed it waits for a match, with a heartbeat every interval the acceptance named (a challenge
// to one registers it again). Time is the caller's clock, in seconds.
class RegisteringGame {
public:
    static constexpr double kWait = 3.0;
    static constexpr int kAttempts = 3;
    using Sender = std::function<void(const std::vector<uint8_t>&)>;

    RegisteringGame(uint32_t sessionId, double startAt, Sender send, std::u16string keyword = u"picnic")
        : sessionId(sessionId), startAt(startAt), send(std::move(send)), keyword(std::move(keyword))
    {}

    // Sends the heartbeat when the game starts, again when its wait has run out, and every interval once listed.
    void tick(double now)
    {
        if (listed) {
            if (now >= nextHeartbeat) {
                nextHeartbeat = now + interval;
                sendHeartbeat(false, now);
            }
            return;
        }
        if (!registering(now) || (deadline && now < *deadline)) {
            return;
        }
        timeouts += deadline ? 1 : 0;
        if (timeouts < kAttempts) {
            sendHeartbeat(true, now);
        }
    }
    // Takes a reply from the master server; a game that has not started has no socket yet.
    void take(const Datagram::Reply& reply, double now)
    {
        if (!listed && !registering(now)) {
            return;
        }
        if (reply.kind == Datagram::KIND_ACCEPTED && !listed) {
            listed = true;
            interval = reply.heartbeatInterval;
            nextHeartbeat = now + interval;
        } else if (reply.kind == Datagram::KIND_CHALLENGE) {
            cookie = reply.cookie;
            sendHeartbeat(!listed, now);
        }
    }
    bool isListed() const { return listed; }
    // The waits that ran out without an acceptance.
    int timeoutCount() const { return timeouts; }

private:
    bool registering(double now) const { return !listed && now >= startAt && timeouts < kAttempts; }
    // A heartbeat that asks for a reply waits for it.
    void sendHeartbeat(bool replyRequested, double now)
    {
        if (replyRequested) {
            deadline = now + kWait;
        }
        Datagram::Heartbeat beat = heartbeat(sessionId, keyword);
        beat.bReplyRequested = replyRequested;
        const std::vector<uint8_t> bytes = bytesOf(beat);
        send(cookie ? withCookie(bytes, *cookie) : bytes);
    }

    uint32_t sessionId;
    double startAt;
    Sender send;
    std::u16string keyword;
    std::optional<uint64_t> cookie;
    std::optional<double> deadline;
    double interval = 0;
    double nextHeartbeat = 0;
    int timeouts = 0;
    bool listed = false;
};

}  // namespace masterwire
