/*
 * Binds the key's setup call, which carries only the launch point.
 */
#pragma once
#include "base/ReplicatedCall.h"
#include "objects/CollectibleKey.h"

GAME_CALL(RPCCollectibleKeySetup, &CollectibleKey::local_setup, wire::XY);
