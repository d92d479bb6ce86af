/*
 * Binds the layered launch call to local_launchLayered; the two colours travel last.
 */
#pragma once
#include "enemies/BulletBoltLayered.h"
#include "base/ReplicatedCall.h"

GAME_CALL(RPCBulletBoltLayeredLaunchLayered, &BulletBoltLayered::local_launchLayered, wire::XY, wire::Half, wire::Half,
          wire::Half, wire::Dword, wire::Dword);
