#pragma once
#include "enemies/Feather.h"
#include "objects/ClientCall.h"
#include "objects/ReplicatedCall.h"

GAME_CALL(RPCFeatherConstruct, &Feather::local_constructFeather, wire::XY, wire::Half, wire::Half, wire::Half, wire::Packed);
GAME_CLIENT_CALL(RPCFeatherSyncMotion, &Feather::local_syncMotion, wire::XY, wire::XY, wire::Half, wire::Half);
