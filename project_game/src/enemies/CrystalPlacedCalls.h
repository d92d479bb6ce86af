/*
 * Binds the placed crystal's construct call to local_constructPlaced.
 */
#pragma once
#include "base/ReplicatedCall.h"
#include "enemies/CrystalPlaced.h"

GAME_CALL(RPCCrystalPlacedConstruct, &CrystalPlaced::local_constructPlaced, wire::Packed);
