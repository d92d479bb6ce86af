/*
 * Registers the wreck's construct call as a kind of RPC.
 */
#include "enemies/BossHenterpriseWreckCalls.h"

VYR_REGISTER_HASHED(RPCBossHenterpriseWreckConstruct, RPC);
