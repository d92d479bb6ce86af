#pragma once
#include <cstdint>
#include <string>

#include "core/Packet.h"
#include "core/PropertyDWORD.h"
#include "core/PropertyUString.h"
#include "core/PropertyContainer.h"

// How the session's call arguments that the common wires do not cover travel.
namespace wire {
// A text of at most 256 characters.
struct Text {
    using Value = std::u16string;
    static constexpr int32_t kMaxLength = 256;
    static void carry(Packet& p, std::u16string& v) { p.doUString(v, kMaxLength); }
    static void describe(PropertyContainer& c, std::u16string& v) { c.append(new PropertyUString(u"", 0, &v)); }
};
// An unsigned 32-bit number as its 4 raw bytes.
struct Raw32 {
    using Value = uint32_t;
    static void carry(Packet& p, uint32_t& v) { p.doRaw32(v); }
    static void describe(PropertyContainer& c, uint32_t& v) { c.append(new PropertyDWORD(u"", 0, &v)); }
};
}
