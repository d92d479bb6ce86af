/*
 * Declares the replicated call that runs Submarine::local_constructSubmarine with a packed editor
 * identity.
 */
#pragma once
#include "base/ReplicatedCall.h"
#include "enemies/Submarine.h"

GAME_CALL(RPCSubmarineConstruct, &Submarine::local_constructSubmarine, wire::Packed);
