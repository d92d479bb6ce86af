/*
 * Registers the replicated call that WavePrefab::fireTrigger invokes.
 */
#include "waves/WavePrefabCalls.h"

VYR_REGISTER_HASHED(RPCWavePrefabFireTrigger, RPC);
