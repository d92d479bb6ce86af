/*
 * Binds the launched crystal's construct call to local_constructLaunched and its argument formats.
 */
#pragma once
#include "base/ReplicatedCall.h"
#include "enemies/CrystalLaunched.h"

GAME_CALL(RPCCrystalLaunchedConstruct, &CrystalLaunched::local_constructLaunched, wire::XY, wire::Half, wire::Half,
          wire::Dword, wire::HalfDouble, wire::HalfDouble, wire::HalfDouble, wire::HalfDouble);
