#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <vector>

// Datagrams between two sockets of this process, carried inside it instead of through the kernel: a datagram waits
// for the socket at its port until that socket reads or closes. Like a socket's receive buffer it holds at most
// kCapacity bytes in all; a datagram beyond that is dropped.
class InProcessLink {
public:
    static constexpr size_t kCapacity = size_t(1) << 20;

    // Queues the datagram for the socket at `toPort`; false (and nothing queued) when the link is full.
    bool send(const uint8_t* bytes, size_t length, uint16_t fromPort, uint16_t toPort);
    // Copies the oldest datagram waiting for the socket at `port` (at most `capacity` bytes); false when none is.
    bool receive(uint16_t port, uint16_t& fromPort, uint8_t* buffer, size_t capacity, size_t& length);
    // Drops what waits for the socket at `port`.
    void discard(uint16_t port);

    size_t queuedBytes() const { return bytes; }

private:
    struct Datagram {
        uint16_t fromPort = 0;
        std::vector<uint8_t> data;
    };

    std::map<uint16_t, std::deque<Datagram>> waiting;
    size_t bytes = 0;
};
