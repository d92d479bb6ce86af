/*
 * Binds the key glow's size call to local_setSize, with one half-precision argument.
 */
#pragma once
#include "objects/KeyGlow.h"
#include "base/ReplicatedCall.h"

GAME_CALL(RPCKeyGlowSetSize, &KeyGlow::local_setSize, wire::Half);
