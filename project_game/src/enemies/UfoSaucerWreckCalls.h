/*
 * Declares the wreck's construct call with its arguments' wire formats; the angle travels as a
 * half.
 */
#pragma once
#include "base/ReplicatedCall.h"
#include "enemies/UfoSaucerWreck.h"

GAME_CALL(RPCUfoSaucerWreckConstruct, &UfoSaucerWreck::local_constructWreck, wire::XY, wire::Half, wire::XY);
