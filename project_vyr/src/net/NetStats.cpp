/*
 * Sums the counters of one traffic window into another. The start, end and duration of the
 * receiving window stay as they were, so code that accumulates windows must set those itself.
 */
#include "net/NetStats.h"

#include <cstddef>

void NetStats::add(const NetStats& other)
{
    packetsOut += other.packetsOut;
    packetsIn += other.packetsIn;
    bytesOut += other.bytesOut;
    bytesIn += other.bytesIn;
    payloadOut += other.payloadOut;
    payloadIn += other.payloadIn;
    resendRequests += other.resendRequests;
    resends += other.resends;
    packetsLost += other.packetsLost;
    outOfOrder += other.outOfOrder;
    for (std::size_t i = 0; i < commandCounts.size(); ++i) {
        commandCounts[i] += other.commandCounts[i];
    }
}
