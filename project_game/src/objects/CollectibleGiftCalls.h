/*
 * Binds the gift's setup call: a weapon type and a point.
 */
#pragma once
#include "appdata/GameIds.h"
#include "base/ReplicatedCall.h"
#include "objects/CollectibleGift.h"

GAME_CALL(RPCCollectibleGiftSetup, &CollectibleGift::local_setup, wire::PackedIn<0, weapons::kCount - 1>,
          wire::XY);
