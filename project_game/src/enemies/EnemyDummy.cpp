/*
 * Moves an enemy by its navigator before the ordinary enemy tick, and keeps it out of the
 * statistics.
 */
#include "enemies/EnemyDummy.h"

#include "objects/Navigator.h"

VYR_REGISTER(EnemyDummy, Enemy);

EnemyDummy::EnemyDummy()
{
    countsForStatistics = false;
    isPrimary = false;
    // Seen only in debug drawing.
    color = 0xFFFF00FF;
}

void EnemyDummy::tick(double time, double dt)
{
    // Without a navigator this is true; the null test only guards the read of its orientation.
    const bool takeAngle = !navigator || navigator->orientation != Navigator::ORIENT_HEADING_KEEP_GROUP;
    moveByNavigator(time, dt, takeAngle);
    Enemy::tick(time, dt);
}
