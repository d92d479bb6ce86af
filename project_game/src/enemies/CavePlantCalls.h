/*
 * Defines the construct call, whose one argument is a packed integer.
 */
#pragma once
#include "base/ReplicatedCall.h"
#include "enemies/CavePlant.h"

GAME_CALL(RPCCavePlantConstruct, &CavePlant::local_constructPlant, wire::Packed);
