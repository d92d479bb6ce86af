/*
 * Binds each of the shell's replicated calls to the local_ method it runs, with one wire type per
 * method parameter, in order.
 */
#pragma once
#include "enemies/Eggshell.h"
#include "base/ClientCall.h"
#include "base/ReplicatedCall.h"

GAME_CALL(RPCEggshellConstruct, &Eggshell::local_constructEggshell, wire::Half,
          wire::PackedIn<0, Eggshell::kLargestCoin>);
GAME_CALL(RPCEggshellSetContent, &Eggshell::local_setContent, wire::Ref<Enemy>);
GAME_CLIENT_CALL(RPCEggshellSyncSpin, &Eggshell::local_syncSpin, wire::Half, wire::Half);
