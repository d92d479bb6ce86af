/*
 * Ties the look calls to their local methods. The ranges in wire are shared with
 * Chicken::netReplicate, so both paths accept the same kinds.
 */
#pragma once
#include "enemies/Chicken.h"
#include "base/ReplicatedCall.h"

namespace wire {
using ChickenBody = PackedIn<Chicken::BODY_PLAIN, Chicken::BODY_METAL>;
using ChickenFace = PackedIn<0, Chicken::kFaceKinds - 1>;
using ChickenTurn = PackedIn<Chicken::TURN_HELD, Chicken::TURN_FOLLOW_SHIP>;
}  // namespace wire

// The frame needs no range, since updateSkinStyle wraps it into the sheet.
GAME_CALL(RPCChickenSetBodySkin, &Chicken::local_setBodySkin, wire::ChickenBody, wire::Packed);
GAME_CALL(RPCChickenSetBrightness, &Chicken::local_setBrightness, wire::Half);
GAME_CALL(RPCChickenSetFaceSkin, &Chicken::local_setFaceSkin, wire::ChickenFace);
GAME_CALL(RPCChickenSetTurnMode, &Chicken::local_setTurnMode, wire::ChickenTurn);
