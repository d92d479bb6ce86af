/*
 * Ties the beam weapons' start and stop calls to their argument-free local bodies.
 */
#pragma once
#include "base/ReplicatedCall.h"
#include "player/WeaponContinuousBase.h"

GAME_CALL(RPCWeaponContinuousBaseStartFiring, &WeaponContinuousBase::local_startFiring);
GAME_CALL(RPCWeaponContinuousBaseStopFiring, &WeaponContinuousBase::local_stopFiring);
