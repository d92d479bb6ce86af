#pragma once
#include "base/PlayerInfo.h"
#include "base/ReplicatedCall.h"
#include "player/BulletBlast.h"

// The launch that the glop's and the rocket's own launch calls share: the owner, then x, y, the heading and the
// speed as 16-bit floats.
using BulletBlastLaunch =
    ReplicatedCall<&BulletBlast::local_launch, wire::Ref<PlayerInfo>, wire::XY, wire::Half, wire::Half>;
