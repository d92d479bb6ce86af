#pragma once
#include "enemies/FootballFree.h"
#include "objects/ReplicatedCall.h"

GAME_CALL(RPCFootballFreeConstruct, &FootballFree::local_construct, wire::Ref<VyrBase>, wire::HalfDouble, wire::XY);
