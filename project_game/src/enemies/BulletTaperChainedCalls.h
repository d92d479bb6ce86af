/*
 * Defines the sweeping beam's launch call; the three Half formats are both headings and the
 * opening.
 */
#pragma once
#include "base/GameObject.h"
#include "base/ReplicatedCall.h"
#include "enemies/BulletTaperChained.h"

GAME_CALL(RPCBulletTaperChainedLaunchChained, &BulletTaperChained::local_launchChained, wire::Ref<GameObject>, wire::XY,
          wire::Half, wire::Half, wire::Half, wire::HalfDouble, wire::HalfDouble);
