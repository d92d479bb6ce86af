/*
 * Ties each corn call to the method that carries it out and fixes how its arguments travel.
 */
#pragma once
#include "base/ClientCall.h"
#include "base/ReplicatedCall.h"
#include "enemies/Corn.h"

GAME_CALL(RPCCornConstruct, &Corn::local_constructCorn, wire::XY, wire::Half, wire::Half, wire::Half, wire::Half);
GAME_CLIENT_CALL(RPCCornSetMotion, &Corn::local_setMotion, wire::XY, wire::XY, wire::Half, wire::Half);
GAME_CALL(RPCCornPop, &Corn::local_pop);
