#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

#include "core/V3.h"

class Packet;

// The datagrams between a game and the master server, written and read by one symmetric function per
// direction, so the game and the master server program speak through the same code.
//
// To the master server: the marker (FB FC FD FE), the kind as a packed int, then for a heartbeat its fields;
// an unregister is the marker, its kind and the registration's session id (raw u32), which only the machine
// that registered and the master server know, so that no one else can take a registration away. From the
// master server: the kind, then the kind's fields (an error's message, an acceptance's heartbeat interval, a
// match's host-locally bit, peer address and location, a challenge's cookie). A probe to another machine is the
// marker alone.
//
// A machine proves that it receives at the address it registers from before it is registered: the master server
// answers the first heartbeat of a registration with a challenge (no larger than the heartbeat) whose cookie the
// game echoes in its heartbeats from then on.
//
// The readers trust nothing: a wrong marker, an unknown kind, a string over its maximum or a datagram cut short is
// refused with the name of what was wrong, and so is a request with bytes left over or a version that is not
// finite; a reply is read up to its last field, and bytes after it are not looked at. The heartbeat interval of an
// acceptance is the master server's to choose: it is read as sent, whatever the float.
class MasterServerDatagram {
public:
    enum Kind : int32_t {
        KIND_ERROR = 0,
        KIND_HEARTBEAT = 1,
        KIND_ACCEPTED = 2,
        KIND_MATCH = 3,
        KIND_UNREGISTER = 4,
        KIND_CHALLENGE = 5
    };
    static constexpr uint32_t kMarker = 0xFEFDFCFB;
    static constexpr int32_t kMaxGameName = 32;
    static constexpr int32_t kMaxKeyword = 15;
    static constexpr int32_t kMaxSearchRange = 2;
    static constexpr int32_t kMaxPlayers = 64;
    // The most players one game holds, its host's own included (the configuration's maximum players goes no
    // higher): a host that reports more room than that is taken at this.
    static constexpr int32_t kGamePlayers = 4;
    // The shortest and longest heartbeat intervals, in seconds, that the master server program tells the games
    // (its --interval option takes no other); a game takes whatever interval it is told.
    static constexpr double kShortestHeartbeatInterval = 5.0;
    static constexpr double kLongestHeartbeatInterval = 600.0;

    struct Heartbeat {
        uint32_t sessionId = 0;
        bool hosting = false;
        bool bReplyRequested = false;
        bool bDoNotMatch = false;
        uint8_t language = 0;
        std::u16string gameName;
        double version = 0;
        bool bFriendsGame = false;
        V3 location{0, 0, -1};
        int32_t searchRange = 2;
        int32_t playersConnected = 0;
        int32_t maxPlayers = 4;
        std::u16string keyword;
        // The cookie of the master server's last challenge, echoed (bit 4 of the bit byte, the cookie after
        // the keyword).
        bool carriesCookie = false;
        uint64_t cookie = 0;
    };

    // What a game sends: a heartbeat or an unregister (which carries the heartbeat's session id alone).
    struct Request {
        int32_t kind = KIND_HEARTBEAT;
        Heartbeat heartbeat;
    };

    // What the master server answers; only the kind's fields are carried.
    struct Reply {
        int32_t kind = KIND_ERROR;
        std::u16string message;
        double heartbeatInterval = 0;
        bool hostLocally = false;
        uint32_t peerAddress = 0;
        uint16_t peerPort = 0;
        V3 peerLocation{0, 0, -1};
        uint64_t cookie = 0;
    };

    // Writes (or reads) a request. Reading returns an empty text when the datagram is sound, else what was wrong:
    // "marker", "kind", "malformed" (cut short, bad number or string), "non-finite" (a version that is infinite or
    // not a number) or "trailing" (bytes after the last field).
    static std::u16string doRequest(Packet& packet, Request& request);
    // The same for a reply, but for bytes left over, which are not read, and for its numbers, which are taken as
    // sent. A running host reads a match's first two fields only (matchHeadOnly): a match cut after the peer's
    // address is whole to it.
    static std::u16string doReply(Packet& packet, Reply& reply, bool matchHeadOnly = false);
    static void writeProbe(Packet& packet);

private:
    static void doHeartbeat(Packet& packet, Heartbeat& heartbeat);
    static std::u16string verdict(const Packet& packet, bool wholeRead, std::initializer_list<double> numbers = {});
};
