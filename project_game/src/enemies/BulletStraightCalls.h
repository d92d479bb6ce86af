#pragma once
#include "base/ReplicatedCall.h"
#include "enemies/BulletStraight.h"

// The launch that the straight bullets' own launch calls share: x, y, the heading and the speed as 16-bit floats.
using BulletStraightLaunch = ReplicatedCall<&BulletStraight::local_launch, wire::XY, wire::Half, wire::Half>;
