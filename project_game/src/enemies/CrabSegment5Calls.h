/*
 * Ties the segment's and the claw's replicated calls to their local methods and argument formats.
 */
#pragma once
#include "base/PlayerInfo.h"
#include "base/ReplicatedCall.h"
#include "enemies/CrabSegment5.h"
#include "enemies/CrabSegment5Launch.h"

GAME_CALL(RPCCrabSegment5Construct, &CrabSegment5::local_constructSegment, wire::XY, wire::Half, wire::Half, wire::Bit);
GAME_CALL(RPCCrabSegment5SetTargetAngle, &CrabSegment5::local_setTargetAngle, wire::Half, wire::Half, wire::Half);
/* The cargo type is packed into the range of these two values, so a new cargo kind needs this
   range and the one in the claw's netReplicate widened alike. */
GAME_CALL(RPCCrabSegment5LaunchSetCargoType, &CrabSegment5Launch::local_setCargoType,
          wire::PackedIn<CrabSegment5Launch::CARGO_NONE, CrabSegment5Launch::CARGO_ENERGY_BALL>);
GAME_CALL(RPCCrabSegment5LaunchSetCargoTarget, &CrabSegment5Launch::local_setCargoTarget, wire::Ref<PlayerInfo>);
GAME_CALL(RPCCrabSegment5LaunchSetLaunchRequest, &CrabSegment5Launch::local_setLaunchRequest, wire::Bit);
GAME_CALL(RPCCrabSegment5LaunchLaunchCargo, &CrabSegment5Launch::local_launchCargo, wire::XY, wire::Half);
