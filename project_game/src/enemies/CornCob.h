#pragma once
#include <functional>

#include "core/V3.h"

class CollectiblePopcorn;
class Enemy;

// What every corn cob shares: its four circles along the cob and its burst into popcorn.

// Four circles of radius 22 along the cob's x axis.
void addCornCircles(Enemy& cob);

// Eight pick-ups at each circle's place on the cob (its current pose), made by `make`, each launched in its own
// shared random direction into the collectibles group; then, where the game is shown, a flare at `flareAt`
// four times the cob's scale, a ring `ringSize` across and the pop sounds.
void burstIntoPopcorn(Enemy& cob, const std::function<CollectiblePopcorn*()>& make, const V3& flareAt, float ringSize);
