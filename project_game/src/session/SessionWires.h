#pragma once
#include <cstdint>

#include "base/MissionTally.h"
#include "core/ErrorManager.h"
#include "core/Packet.h"
#include "core/PropertyContainer.h"
#include "core/PropertyDWORD.h"

// How the session's call arguments that the common wires do not cover travel.
namespace wire {
// An unsigned 32-bit number as its 4 raw bytes.
struct Raw32 {
    using Value = uint32_t;
    static void carry(Packet& p, uint32_t& v) { p.doRaw32(v); }
    static void describe(PropertyContainer& c, uint32_t& v) { c.append(new PropertyDWORD(u"", 0, &v)); }
};
// A mission tally as its 176 raw bytes; it has no property description.
struct Tally {
    using Value = MissionTally;
    static void carry(Packet& p, MissionTally& v) { v.carry(p); }
    static void describe(PropertyContainer&, MissionTally&) { VYR_FATAL(u"Unsupported."); }
};
}  // namespace wire
