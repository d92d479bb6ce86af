#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "core/Packet.h"
#include "net/NetAddress.h"

using PacketQueue = std::deque<std::unique_ptr<Packet>>;

// One connected peer of a host: the sequencing and acknowledgement state in both directions, the fragments
// received but not yet joined, and the datagrams sent but not yet acknowledged (each a Packet that carries
// its sequence, more-fragments flag and last send time).
class Node {
public:
    // Incoming sequences are taken only this far ahead of the last contiguous one.
    static constexpr int32_t kSequenceWindow = 4096;
    // A message never grows beyond this while its fragments are joined.
    static constexpr size_t kMaxMessageBytes = 0x40000;

    // `heardAt` and `lastHeard` are on the physical clock (VyrNetwork::physicalNow).
    Node(uint32_t uid, const NetAddress& peer, double heardAt);

    // Files a checked fragment whose sequence is above sequenceIn (the host keeps it within the window);
    // complete messages are appended to `ready`. Returns false when the peer broke a limit (the node must
    // then be dropped).
    bool newIncoming(std::unique_ptr<Packet> fragment, PacketQueue& ready, int32_t& outOfOrder, double heardAt);
    // Drops every sent datagram up to the acknowledged sequence and refines the ping from them.
    void acknowledge(int32_t ack, double now);
    // The next missing incoming sequence to ask for again, or 0: the first missing one above the last one asked
    // for, and after the highest the lowest again.
    int32_t nextResendRequest();
    Packet* findUnacked(int32_t sequence);

    uint32_t nodeUID = 0;
    NetAddress address;
    int32_t ackIn = 0;
    int32_t sequenceIn = 0;
    double ping = 0.25;
    double lastHeard = 0;
    std::u16string playerName;
    PacketQueue inQarrived;
    PacketQueue inQcontiguous;
    PacketQueue outQunacked;
    int32_t sequenceOut = 0;
    // The missing sequence last asked for.
    int32_t lastResendRequest = 0;
    // Set when the peer broke a limit; the host drops the node on its next pass.
    bool bBroken = false;
    // Set when the peer is a role of this program (every peer of a game at one machine, a host's own player): what
    // its messages cause belongs to the game this program plays itself.
    bool bOwnGame = false;

private:
    bool joinContiguous(PacketQueue& ready);

    size_t contiguousBytes = 0;
};
