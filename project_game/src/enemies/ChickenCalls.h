#pragma once
#include "enemies/Chicken.h"
#include "objects/ReplicatedCall.h"

namespace wire {
// A packed integer that a peer may send only within [Low, High]; anything else fails the message.
template <int32_t Low, int32_t High>
struct PackedIn {
    using Value = int32_t;
    static void carry(Packet& p, int32_t& v) { p.doPackedIntIn(v, Low, High); }
    static void describe(PropertyContainer& c, int32_t& v) { c.append(new PropertyInt(u"", 0, &v)); }
};
}

GAME_CALL(RPCChickenSetBodySkin, &Chicken::local_setBodySkin, wire::PackedIn<Chicken::BODY_PLAIN, Chicken::BODY_METAL>,
          wire::Packed);
GAME_CALL(RPCChickenSetBrightness, &Chicken::local_setBrightness, wire::Half);
GAME_CALL(RPCChickenSetFaceSkin, &Chicken::local_setFaceSkin, wire::Packed);
GAME_CALL(RPCChickenSetTurnMode, &Chicken::local_setTurnMode, wire::Packed);
