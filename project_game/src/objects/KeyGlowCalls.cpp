/*
 * Registers the replicated call that carries a key glow's size.
 */
#include "objects/KeyGlowCalls.h"

VYR_REGISTER_HASHED(RPCKeyGlowSetSize, RPC);
