/*
 * Ties the bomb's construct call to its handler, with the radius as its one argument.
 */
#pragma once
#include "base/ReplicatedCall.h"
#include "enemies/Bomb.h"

GAME_CALL(RPCBombConstruct, &Bomb::local_constructBomb, wire::Half);
