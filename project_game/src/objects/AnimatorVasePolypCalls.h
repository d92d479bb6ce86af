/*
 * Declares the replicated call that binds an animator to its polyp.
 */
#pragma once
#include "base/ReplicatedCall.h"
#include "objects/AnimatorVasePolyp.h"

GAME_CALL(RPCAnimatorVasePolypSetDefinition, &AnimatorVasePolyp::local_setDefinition, wire::Packed);
