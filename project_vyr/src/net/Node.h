#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "net/NetAddress.h"
#include "net/NetMessage.h"

class NetHost;

// A sent datagram kept until the peer acknowledges it.
struct SentDatagram {
    int32_t sequence = 0;
    bool more = false;
    double sendTime = 0;
    std::vector<uint8_t> bytes;
};

// One connected peer of a host: the sequencing and acknowledgement state in both directions, the fragments
// received but not yet joined, and the datagrams sent but not yet acknowledged.
class Node {
public:
    // Incoming sequences are taken only this far ahead of the last contiguous one.
    static constexpr int32_t kSequenceWindow = 4096;
    // A message never grows beyond this while its fragments are joined.
    static constexpr size_t kMaxMessageBytes = 0x40000;

    Node(uint32_t uid, const NetAddress& peer, double now);

    // Files a fragment whose sequence is above sequenceIn (the host keeps it within the window); complete messages are appended
    // to `ready`. Returns false when the peer broke a limit (the node must then be dropped).
    bool newIncoming(NetMessage&& fragment, std::deque<NetMessage>& ready, int32_t& outOfOrder, double now);
    // Drops every sent datagram up to the acknowledged sequence and refines the ping from them.
    void acknowledge(int32_t ack, double now);
    // The next missing incoming sequence to ask for again, or 0.
    int32_t nextResendRequest();
    SentDatagram* findUnacked(int32_t sequence);

    uint32_t nodeUID = 0;
    NetAddress address;
    int32_t ackIn = 0;
    int32_t sequenceIn = 0;
    double ping = 0.25;
    double lastHeard = 0;
    std::u16string playerName;
    std::deque<NetMessage> inQarrived;
    std::deque<NetMessage> inQcontiguous;
    std::deque<SentDatagram> outQunacked;
    int32_t sequenceOut = 0;
    int32_t lastResendRequest = 0;
    // Set when the peer broke a limit; the host drops the node on its next pass.
    bool bBroken = false;

private:
    bool joinContiguous(std::deque<NetMessage>& ready);

    size_t contiguousBytes = 0;
};
