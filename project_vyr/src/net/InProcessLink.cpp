/*
 * Keeps one first-in, first-out queue per destination port and a byte total over all of them. send
 * charges each datagram's cost, and receive and discard give the same amount back. A queue stays
 * in the map only while it holds a datagram, which is why receive can take the front without
 * testing for emptiness.
 */
#include "net/InProcessLink.h"

#include <algorithm>
#include <cstring>

bool InProcessLink::send(const uint8_t* data, size_t length, uint16_t fromPort, uint16_t toPort)
{
    Queue& queue = waiting[toPort];
    if (queue.bytes + cost(length) > kCapacity) {
        // The lookup above may have just created this queue, and an empty one must not stay
        // behind.
        if (queue.datagrams.empty()) {
            waiting.erase(toPort);
        }
        return false;
    }
    queue.datagrams.push_back(Datagram{fromPort, std::vector<uint8_t>(data, data + length)});
    queue.bytes += cost(length);
    bytes += cost(length);
    return true;
}

bool InProcessLink::receive(uint16_t port, uint16_t& fromPort, uint8_t* buffer, size_t capacity, size_t& length)
{
    const auto queue = waiting.find(port);
    if (queue == waiting.end()) {
        return false;
    }
    Datagram& oldest = queue->second.datagrams.front();
    fromPort = oldest.fromPort;
    // Whatever exceeds the buffer is lost with the datagram, yet the accounting below uses its
    // full size, as send did.
    length = std::min(capacity, oldest.data.size());
    std::memcpy(buffer, oldest.data.data(), length);
    queue->second.bytes -= cost(oldest.data.size());
    bytes -= cost(oldest.data.size());
    queue->second.datagrams.pop_front();
    if (queue->second.datagrams.empty()) {
        waiting.erase(queue);
    }
    return true;
}

void InProcessLink::discard(uint16_t port)
{
    if (const auto queue = waiting.find(port); queue != waiting.end()) {
        bytes -= queue->second.bytes;
        waiting.erase(queue);
    }
}
