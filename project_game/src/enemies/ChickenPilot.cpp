/*
 * Makes a chicken that lays two eggs side by side, using the base class's egg helpers, with raised
 * health and points.
 */
#include "enemies/ChickenPilot.h"

#include <cmath>

#include "base/ReplicatedCall.h"
#include "core/MathConstants.h"
#include "enemies/EnemyLook.h"
#include "objects/EnemyCalls.h"

VYR_REGISTER(ChickenPilot, Chicken);
GAME_REGISTER_OWN_CALL(RPCChickenPilotAttack, ChickenPilot, RPCEnemyAttack);

namespace {
constexpr float kChickenPilotEggOffset = 10;
}

ChickenPilot::ChickenPilot()
{
    autofire.attackIntervalMin = 5.0;
    autofire.attackIntervalMax = 50.0;
    voicePitch = -0.2f;
    healthBase = healthPerPlanet = 125;
    pointsBase = 1500;
    pointsPerPlanet = 150;
}

void ChickenPilot::local_attack(const V3& from, int32_t)
{
    const float heading = dropHeading();
    // Drawn once for both eggs, so the pair stays level as it falls.
    const float speed = drawEggSpeed();
    // A quarter turn from the heading gives the sideways axis. At scale 1 the eggs start 10 units
    // to either side, 20 apart.
    const float side = heading - kHalfPi;
    const V3 ahead = V3(std::cos(heading), std::sin(heading), 0) * (kChickenPilotEggOffset * bodyScale);
    for (const float i : {-1.0f, 1.0f}) {
        layEgg(from + ahead + V3(std::cos(side), std::sin(side), 0) * (kChickenPilotEggOffset * bodyScale * i), heading, speed);
    }
    playEggDrop(from, 0.0f, 0.5f);
}
