/*
 * Registers the replicated call that constructs a football.
 */
#include "enemies/FootballFreeCalls.h"

VYR_REGISTER_HASHED(RPCFootballFreeConstruct, RPC);
