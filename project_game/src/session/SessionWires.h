#pragma once
#include <cstdint>

#include "base/MissionTally.h"
#include "core/ErrorManager.h"
#include "core/Packet.h"
#include "core/PropertyContainer.h"
#include "core/PropertyDWORD.h"

// How the session's call arguments that the common wires do not cover travel.
namespace wire {
// A mission tally as its 176 raw bytes; it has no property description.
struct Tally {
    using Value = MissionTally;
    static void carry(Packet& p, MissionTally& v) { v.carry(p); }
    static void describe(PropertyContainer&, MissionTally&) { VYR_FATAL(u"Unsupported."); }
};
}  // namespace wire
