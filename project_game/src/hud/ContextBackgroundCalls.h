#pragma once
#include "hud/ContextBackground.h"
#include "base/ReplicatedCall.h"

namespace backgroundWire {
// An integer that must lie in Low..High; any other value fails the message where it is read.
template <int32_t Low, int32_t High>
struct PackedIn {
    using Value = int32_t;
    static void carry(Packet& p, int32_t& v) { p.doPackedIntIn(v, Low, High); }
    static void describe(PropertyContainer& c, int32_t& v) { c.append(new PropertyInt(u"", 0, &v)); }
};
}  // namespace backgroundWire

GAME_CALL(RPCBackgroundSetLayer, &ContextBackground::local_setBackgroundLayer,
          backgroundWire::PackedIn<ContextBackground::KIND_NONE, ContextBackground::KIND_EARTH>);
GAME_CALL(RPCBackgroundSetSpeed, &ContextBackground::local_setStarfieldSpeed, wire::Half, wire::Bit);
GAME_CALL(RPCBackgroundSetDirection, &ContextBackground::local_setStarfieldDirection, wire::Half);
GAME_CALL(RPCBackgroundSetStyle, &ContextBackground::local_setStarfieldStyle,
          backgroundWire::PackedIn<ContextBackground::kDefaultStyle, ContextBackground::kDefaultStyle>);
