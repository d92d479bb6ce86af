#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

// The ports of each IPv4 address whose datagrams were turned away lately, so that a port that asks again (a game
// repeating its request after a time-out) is told apart from the ever-new ports of a flood forged with the address.
// For each address it keeps the last `portsPerAddress` ports turned away (a port turned away again counts as the
// newest), for at most `maxAddresses` addresses: a new address takes the place of the one that had a port turned
// away longest ago. So however many ports a flood names, an address holds a bounded share of the port space.
class TurnedAwayPorts {
public:
    TurnedAwayPorts(size_t maxAddresses, size_t portsPerAddress);

    void note(uint32_t address, uint16_t port);
    // Whether the port is among the last ones of its address that were turned away.
    bool contains(uint32_t address, uint16_t port) const;

private:
    struct Ports {
        // The ports as they were noted, the newest at `(noted - 1) % size`.
        std::vector<uint16_t> ring;
        uint64_t noted = 0;
        // Each port in the ring, with the number of its latest note.
        std::unordered_map<uint16_t, uint64_t> latest;
        // The address's place in `recency`.
        std::list<uint32_t>::iterator place;
    };
    Ports& portsOf(uint32_t address);

    size_t maxAddresses;
    size_t portsPerAddress;
    std::unordered_map<uint32_t, Ports> addresses;
    // The addresses, the one whose port was turned away longest ago first.
    std::list<uint32_t> recency;
};
