/*
 * Registers the replicated call that gives a bubble its food.
 */
#include "enemies/FoodBubbleCalls.h"

VYR_REGISTER_HASHED(RPCFoodBubbleConstruct, RPC);
