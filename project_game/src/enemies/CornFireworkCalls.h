/*
 * Ties the firework's construction and explosion calls to their local methods and argument
 * formats.
 */
#pragma once
#include "base/ReplicatedCall.h"
#include "enemies/CornFirework.h"

GAME_CALL(RPCCornFireworkConstruct, &CornFirework::local_constructFirework, wire::Half, wire::XY, wire::Half);
GAME_CALL(RPCCornFireworkExplode, &CornFirework::local_explode);
