/*
 * Registers the four calls that change a chicken's look.
 */
#include "enemies/ChickenCalls.h"

VYR_REGISTER_HASHED(RPCChickenSetBodySkin, RPC);
VYR_REGISTER_HASHED(RPCChickenSetBrightness, RPC);
VYR_REGISTER_HASHED(RPCChickenSetFaceSkin, RPC);
VYR_REGISTER_HASHED(RPCChickenSetTurnMode, RPC);
