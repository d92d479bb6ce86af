/*
 * Codes the counters as raw 32-bit words, keeping the bits of negative counts, and marks the
 * starting weapon.
 */
#include "base/MissionTally.h"

#include "core/Packet.h"

void MissionTally::carry(Packet& packet)
{
    for (int32_t& counter : counters) {
        auto raw = static_cast<uint32_t>(counter);
        packet.doRaw32(raw);
        counter = static_cast<int32_t>(raw);
    }
}

void MissionTally::markStartingWeapon()
{
    int32_t& count = counters[size_t(kFirstWeapon + weapons::HYPERGUN)];
    // A count already above 0 stays as it is.
    count = count == 0 ? 1 : count;
}
