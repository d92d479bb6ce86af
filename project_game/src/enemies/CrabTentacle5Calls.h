/*
 * Binds the crab tentacles' replicated calls to the local_ methods they run, with one wire format
 * per argument in the order of the method's parameters.
 */
#pragma once
#include "base/ReplicatedCall.h"
#include "enemies/CrabTentacle5.h"
#include "enemies/CrabSegment5Launch.h"
#include "enemies/CrabTentacle5Launch.h"

GAME_CALL(RPCCrabTentacle5Construct, &CrabTentacle5::local_constructTentacle, wire::XY, wire::Half, wire::Packed);
GAME_OWN_CALL(RPCCrabTentacle5LaunchConstruct, CrabTentacle5Launch, RPCCrabTentacle5Construct);
GAME_CALL(RPCCrabTentacle5SetPose, &CrabTentacle5::local_setPose, wire::Half, wire::Half, wire::Half, wire::Half,
          wire::Half);
/* The cargo format takes the limits CARGO_NONE and CARGO_ENERGY_BALL, as netReplicate does. */
GAME_CALL(RPCCrabTentacle5LaunchStartLaunching, &CrabTentacle5Launch::local_startLaunching, wire::Half,
          wire::HalfDouble, wire::Packed,
          wire::PackedIn<CrabSegment5Launch::CARGO_NONE, CrabSegment5Launch::CARGO_ENERGY_BALL>);
