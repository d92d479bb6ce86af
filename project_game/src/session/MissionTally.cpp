/*
 * Carries a mission's counters through a packet in a fixed order shared by writing and reading.
 */
#include "session/MissionTally.h"

#include "core/Packet.h"

namespace {

template <size_t N>
void carryCounters(Packet& packet, std::array<int32_t, N>& counters)
{
    for (int32_t& counter : counters) {
        auto word = static_cast<uint32_t>(counter);
        packet.doRaw32(word);
        // A reading packet replaces the word, so it goes back into the counter.
        counter = static_cast<int32_t>(word);
    }
}

}  // namespace

void MissionTally::carry(Packet& packet)
{
    carryCounters(packet, medals);
    carryCounters(packet, weapons);
    carryCounters(packet, satellites);
    carryCounters(packet, bonuses);
}
