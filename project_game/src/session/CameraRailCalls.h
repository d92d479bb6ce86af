/*
 * Declares the camera rail's replicated calls, pairing each argument of the called method, in
 * order, with its wire format.
 */
#pragma once
#include "base/ReplicatedCall.h"
#include "session/CameraRail.h"

GAME_CALL(RPCCameraRailSetSegment, &CameraRail::local_setSegment, wire::Packed, wire::Half, wire::Half, wire::Half,
          wire::Bit);
GAME_CALL(RPCCameraRailPositionForWave, &CameraRail::local_positionForWave, wire::Packed, wire::HalfDouble);
GAME_CALL(RPCCameraRailRearmTriggers, &CameraRail::local_rearmTriggers);
