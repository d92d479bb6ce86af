/*
 * Declares the power-up's setup call: a planar position and a player reference.
 */
#pragma once
#include "base/PlayerInfo.h"
#include "base/ReplicatedCall.h"
#include "objects/CollectiblePowerup.h"

GAME_CALL(RPCCollectiblePowerupSetup, &CollectiblePowerup::local_setup, wire::XY, wire::Ref<PlayerInfo>);
