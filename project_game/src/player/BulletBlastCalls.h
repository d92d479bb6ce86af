#pragma once
#include "base/PlayerInfo.h"
#include "base/ReplicatedCall.h"
#include "player/BulletBlast.h"

GAME_CALL(RPCBulletBlastLaunch, &BulletBlast::local_launch, wire::Ref<PlayerInfo>, wire::XY, wire::Half, wire::Half);
