/*
 * Adds recording to an enemy: each tick stores its time before anything else, because an attack is
 * given no time of its own and is stamped with the stored one.
 */
#include "support/TestEnemy.h"

#include "objects/Navigator.h"

VYR_REGISTER(TestEnemy, Enemy);

void TestEnemy::local_construct()
{
    Enemy::local_construct();
    addCollisionCircle(V3(), kRadius);
}

void TestEnemy::tick(double time, double dt)
{
    now = time;
    // A previous command keeps the movement going once the list of commands is empty.
    if (navigator && (navigator->firstChild || navigator->previousCommand())) {
        moveByNavigator(time, dt, true);
    }
    Enemy::tick(time, dt);
}

void TestEnemy::local_onDamageTaken(GameObject*, const V3&, bool killed) { damageReactions.push_back(killed); }

void TestEnemy::local_onZeroDamageTaken(GameObject*, const V3&) { ++zeroDamageReactions; }

void TestEnemy::local_attack(const V3&, int32_t parameter)
{
    attackTimes.push_back(now);
    attackParameters.push_back(parameter);
}
