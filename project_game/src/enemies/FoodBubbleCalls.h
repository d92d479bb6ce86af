/*
 * Declares the bubble's construct call, whose kind is limited to 0..9.
 */
#pragma once
#include "base/ReplicatedCall.h"
#include "enemies/FoodBubble.h"

GAME_CALL(RPCFoodBubbleConstruct, &FoodBubble::local_constructFood, wire::PackedIn<0, FoodBubble::kFoodKinds - 1>);
