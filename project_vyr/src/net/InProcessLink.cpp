#include "net/InProcessLink.h"

#include <algorithm>
#include <cstring>

bool InProcessLink::send(const uint8_t* data, size_t length, uint16_t fromPort, uint16_t toPort)
{
    if (bytes + length > kCapacity) {
        return false;
    }
    waiting[toPort].push_back(Datagram{fromPort, std::vector<uint8_t>(data, data + length)});
    bytes += length;
    return true;
}

bool InProcessLink::receive(uint16_t port, uint16_t& fromPort, uint8_t* buffer, size_t capacity, size_t& length)
{
    const auto queue = waiting.find(port);
    if (queue == waiting.end()) {
        return false;
    }
    Datagram& oldest = queue->second.front();
    fromPort = oldest.fromPort;
    length = std::min(capacity, oldest.data.size());
    std::memcpy(buffer, oldest.data.data(), length);
    bytes -= oldest.data.size();
    queue->second.pop_front();
    if (queue->second.empty()) {
        waiting.erase(queue);
    }
    return true;
}

void InProcessLink::discard(uint16_t port)
{
    const auto queue = waiting.find(port);
    if (queue == waiting.end()) {
        return;
    }
    for (const Datagram& datagram : queue->second) {
        bytes -= datagram.data.size();
    }
    waiting.erase(queue);
}
