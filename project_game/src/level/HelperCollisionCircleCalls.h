/*
 * Binds the construct call to local_construct, with the editor UID packed.
 */
#pragma once
#include "base/ReplicatedCall.h"
#include "level/HelperCollisionCircle.h"

GAME_CALL(RPCHelperCollisionCircleConstruct, &HelperCollisionCircle::local_construct, wire::Packed);
