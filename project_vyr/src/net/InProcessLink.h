#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <vector>

// Datagrams between two sockets of this process, carried inside it instead of through the kernel: a datagram waits
// for the socket at its port until that socket reads or closes. Like a socket's receive buffer, each socket's queue
// holds at most kCapacity bytes (each datagram counted with its bookkeeping); a datagram beyond that is dropped, so a
// socket that reads nothing costs the others none of theirs.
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

public:
    // What a datagram of `length` bytes counts against its queue's capacity.
    static size_t cost(size_t length) { return length + sizeof(Datagram); }

private:
    struct Queue {
        std::deque<Datagram> datagrams;
        size_t bytes = 0;
    };

    std::map<uint16_t, Queue> waiting;
    size_t bytes = 0;
};
