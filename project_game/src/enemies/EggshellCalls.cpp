/*
 * Registers the shell's construct, content and spin calls under RPC.
 */
#include "enemies/EggshellCalls.h"

VYR_REGISTER_HASHED(RPCEggshellConstruct, RPC);
VYR_REGISTER_HASHED(RPCEggshellSetContent, RPC);
VYR_REGISTER_HASHED(RPCEggshellSyncSpin, RPC);
