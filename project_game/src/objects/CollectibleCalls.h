#pragma once
#include "base/CollisionCircle.h"
#include "base/PlayerInfo.h"
#include "base/ReplicatedCall.h"
#include "objects/Collectible.h"

// collect (circle) and setReservedCollector (player), each an object reference.
GAME_CALL(RPCCollectibleCollect, &Collectible::onCollected, wire::Ref<CollisionCircle>);
GAME_CALL(RPCCollectibleSetReservedCollector, &Collectible::local_setReservedCollector, wire::Ref<PlayerInfo>);
