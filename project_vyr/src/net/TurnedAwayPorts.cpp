/*
 * Remembers the latest ports noted for each address, with a bound on both addresses and ports.
 * Each address has a ring of its last notes and a map from port to the number of its latest note;
 * the ring decides what expires and the map answers lookups.
 */
#include "net/TurnedAwayPorts.h"

#include <algorithm>

TurnedAwayPorts::TurnedAwayPorts(size_t addressCount, size_t portCount)
    : maxAddresses(std::max<size_t>(1, addressCount)), portsPerAddress(std::max<size_t>(1, portCount))
{}

TurnedAwayPorts::Ports& TurnedAwayPorts::portsOf(uint32_t address)
{
    auto found = addresses.find(address);
    if (found != addresses.end()) {
        recency.splice(recency.end(), recency, found->second.place);
        return found->second;
    }
    if (addresses.size() >= maxAddresses) {
        // The address used longest ago gives way, and all its ports are forgotten with it.
        addresses.erase(recency.front());
        recency.pop_front();
    }
    Ports& ports = addresses[address];
    ports.ring.resize(portsPerAddress);
    ports.place = recency.insert(recency.end(), address);
    return ports;
}

void TurnedAwayPorts::note(uint32_t address, uint16_t port)
{
    Ports& ports = portsOf(address);
    uint16_t& slot = ports.ring[ports.noted % portsPerAddress];
    if (ports.noted >= portsPerAddress) {
        // The oldest note leaves the ring; its port stays when it was noted again since.
        const auto oldest = ports.latest.find(slot);
        // With two slots, noting port 7 twice and then port 8 overwrites note 0. The map has 7 at
        // note 1, so 7 stays known.
        if (oldest != ports.latest.end() && oldest->second == ports.noted - portsPerAddress) {
            ports.latest.erase(oldest);
        }
    }
    slot = port;
    ports.latest[port] = ports.noted++;
}

bool TurnedAwayPorts::contains(uint32_t address, uint16_t port) const
{
    // A lookup does not refresh the address's place in recency; only a note does.
    const auto found = addresses.find(address);
    return found != addresses.end() && found->second.latest.contains(port);
}
