/*
 * Binds four replicated calls to the local_ methods of ContextBackground, with one wire format per
 * argument in the method's order.
 */
#pragma once
#include "hud/ContextBackground.h"
#include "base/ReplicatedCall.h"

/* A kind added after KIND_EARTH needs this upper bound raised. */
GAME_CALL(RPCBackgroundSetLayer, &ContextBackground::local_setBackgroundLayer,
          wire::PackedIn<ContextBackground::KIND_NONE, ContextBackground::KIND_EARTH>);
GAME_CALL(RPCBackgroundSetSpeed, &ContextBackground::local_setStarfieldSpeed, wire::Half, wire::Bit);
GAME_CALL(RPCBackgroundSetDirection, &ContextBackground::local_setStarfieldDirection, wire::Half);
GAME_CALL(RPCBackgroundSetStyle, &ContextBackground::local_setStarfieldStyle,
          wire::PackedIn<ContextBackground::kDefaultStyle, ContextBackground::kDefaultStyle>);
