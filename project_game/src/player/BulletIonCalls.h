/*
 * Binds the ion bullet's launch call to BulletIon::local_launch.
 */
#pragma once
#include "base/ReplicatedCall.h"
#include "player/BulletIon.h"
#include "base/PlayerInfo.h"

GAME_CALL(RPCBulletIonLaunch, &BulletIon::local_launch, wire::Ref<PlayerInfo>, wire::XY, wire::Half);
