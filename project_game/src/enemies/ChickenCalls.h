#pragma once
#include "enemies/Chicken.h"
#include "base/ReplicatedCall.h"

GAME_CALL(RPCChickenSetBodySkin, &Chicken::local_setBodySkin, wire::PackedIn<Chicken::BODY_PLAIN, Chicken::BODY_METAL>,
          wire::Packed);
GAME_CALL(RPCChickenSetBrightness, &Chicken::local_setBrightness, wire::Half);
GAME_CALL(RPCChickenSetFaceSkin, &Chicken::local_setFaceSkin, wire::Packed);
GAME_CALL(RPCChickenSetTurnMode, &Chicken::local_setTurnMode, wire::Packed);
