/*
 * Declares the thunder's replicated calls: one with a packed editor object id, one with a bolt's
 * points and tangents.
 */
#pragma once
#include "base/ReplicatedCall.h"
#include "enemies/Thunder.h"

GAME_CALL(RPCThunderConstruct, &Thunder::local_constructThunder, wire::Packed);
GAME_CALL(RPCThunderConstructStrike, &Thunder::local_constructStrike, wire::XY, wire::XY, wire::XY, wire::XY);
