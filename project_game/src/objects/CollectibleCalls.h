#pragma once
#include "base/CollisionCircle.h"
#include "base/PlayerInfo.h"
#include "base/ReplicatedCall.h"
#include "objects/Collectible.h"

// collect (circle) and setReservedCollector (player), each an object reference; a collection names its collector.
GAME_CALL(RPCCollectibleCollect, &Collectible::onCollected, wire::NeededRef<CollisionCircle>);
GAME_CALL(RPCCollectibleSetReservedCollector, &Collectible::local_setReservedCollector, wire::Ref<PlayerInfo>);
