/*
 * Registers the call that sets up a bomb on the peers.
 */
#include "enemies/BombCalls.h"

VYR_REGISTER_HASHED(RPCBombConstruct, RPC);
