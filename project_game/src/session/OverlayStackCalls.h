/*
 * Declares the call that carries a stack number, packed within 1..12.
 */
#pragma once
#include "base/ReplicatedCall.h"
#include "session/OverlayStack.h"

GAME_CALL(RPCOverlayStackSetStackNumber, &OverlayStack::local_setStackNumber, wire::PackedIn<1, OverlayStack::kStacks>);
