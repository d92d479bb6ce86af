/*
 * Binds the egg's replicated launch and its client-side break to their local_ methods.
 */
#pragma once
#include "enemies/Egg5.h"
#include "base/ClientCall.h"
#include "base/ReplicatedCall.h"

GAME_CALL(RPCEgg5Launch, &Egg5::local_launch, wire::XY, wire::Half, wire::Half, wire::Half, wire::Bit);
GAME_CLIENT_CALL(RPCEgg5BreakOnGround, &Egg5::local_breakOnGround);
