/*
 * Binds the pollen's launch to local_launch, with angle and distance as half floats.
 */
#pragma once
#include "base/ReplicatedCall.h"
#include "enemies/BulletPollen.h"

GAME_CALL(RPCBulletPollenLaunch, &BulletPollen::local_launch, wire::XY, wire::Half, wire::Half);
