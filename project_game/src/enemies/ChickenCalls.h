#pragma once
#include "enemies/Chicken.h"
#include "base/ReplicatedCall.h"

GAME_CALL(RPCChickenSetBodySkin, &Chicken::local_setBodySkin, wire::PackedIn<Chicken::BODY_PLAIN, Chicken::BODY_METAL>,
          wire::Packed);
GAME_CALL(RPCChickenSetBrightness, &Chicken::local_setBrightness, wire::Half);
GAME_CALL(RPCChickenSetFaceSkin, &Chicken::local_setFaceSkin, wire::PackedIn<0, Chicken::kFaceKinds - 1>);
GAME_CALL(RPCChickenSetTurnMode, &Chicken::local_setTurnMode,
          wire::PackedIn<Chicken::TURN_HELD, Chicken::TURN_FOLLOW_SHIP>);
