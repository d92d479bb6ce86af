/*
 * Binds the neutron bullet's launch call to BulletNeutron::local_launch.
 */
#pragma once
#include "base/ReplicatedCall.h"
#include "player/BulletNeutron.h"
#include "base/PlayerInfo.h"

GAME_CALL(RPCBulletNeutronLaunch, &BulletNeutron::local_launch, wire::Ref<PlayerInfo>, wire::XY, wire::Half);
