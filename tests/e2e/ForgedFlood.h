#pragma once
// Datagrams in the name of loopback addresses, each from a new port, as a forger's arrive: every address of
// 127.0.0.0/8 is this machine's, so a socket bound to one of them on a port the system picks sends exactly what a
// datagram forged with that address and a random port would be, and no test needs the right to forge. The answers
// that come back to an address's latest ports are counted against what was sent in its name.
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/net/UdpSocket.h"

class ForgedFlood {
public:
    // `addresses` addresses from `first` (host order) on, each sending `perSecond` datagrams a second.
    struct Group {
        uint32_t first;
        uint32_t addresses;
        int perSecond;
    };
    // What went in an address's name and what came back to it.
    struct Tally {
        uint64_t sentBytes = 0;
        uint64_t answeredBytes = 0;
        uint64_t answers = 0;
    };
    // The datagram the flood sends as its `n`th.
    using Datagram = std::function<std::vector<uint8_t>(int64_t n)>;

    ForgedFlood(std::vector<Group> groups, uint16_t toPort, Datagram datagram)
        : groups(std::move(groups)), toPort(toPort), datagram(std::move(datagram)), sentOfGroup(this->groups.size())
    {}

    // Sends what falls due in the flood's first `seconds`.
    void sendUntil(double seconds)
    {
        for (size_t g = 0; g < groups.size(); ++g) {
            const Group& group = groups[g];
            for (const auto due = int64_t(seconds * group.perSecond * group.addresses); sentOfGroup[g] < due;
                 ++sentOfGroup[g]) {
                send(group.first + uint32_t(sentOfGroup[g] % group.addresses));
            }
        }
    }

    // Each address's tally, with the answers that reached its ports still open.
    const std::map<uint32_t, Tally>& tally()
    {
        for (Kept& kept : latest) {
            drain(kept);
        }
        return tallies;
    }

    int64_t sent() const { return sentCount; }

private:
    struct Kept {
        uint32_t address;
        std::unique_ptr<UdpSocket> socket;
    };

    void send(uint32_t address)
    {
        auto socket = std::make_unique<UdpSocket>();
        EXPECT_TRUE(socket->create() && socket->setNonBlocking() && socket->bind(htonl(address), 0));
        const std::vector<uint8_t> bytes = datagram(sentCount++);
        socket->sendTo(bytes.data(), bytes.size(), htonl(0x7f000001), htons(toPort));
        tallies[address].sentBytes += bytes.size();
        latest.push_back({address, std::move(socket)});
        if (latest.size() > kKeptPorts) {
            drain(latest.front());
            latest.pop_front();
        }
    }

    void drain(Kept& kept)
    {
        uint8_t buffer[2048];
        uint32_t from = 0;
        uint16_t fromPort = 0;
        for (int64_t n = 0; (n = kept.socket->receiveFrom(buffer, sizeof buffer, from, fromPort)) >= 0;) {
            tallies[kept.address].answeredBytes += uint64_t(n);
            ++tallies[kept.address].answers;
        }
    }

    // The latest ports kept open for their answers, of all addresses together.
    static constexpr size_t kKeptPorts = 256;
    std::vector<Group> groups;
    uint16_t toPort;
    Datagram datagram;
    std::vector<int64_t> sentOfGroup;
    int64_t sentCount = 0;
    std::deque<Kept> latest;
    std::map<uint32_t, Tally> tallies;
};
