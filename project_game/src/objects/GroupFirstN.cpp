/*
 * Tops up the members in play from the waiting ones whenever the server runs the release step.
 */
#include "objects/GroupFirstN.h"

#include "objects/GroupCalls.h"

VYR_REGISTER(GroupFirstN, EnemyGroup);

void GroupFirstN::addMember(Enemy* member) { RPCGroupFirstNAddMember(this, member).invoke(); }

GroupFirstN::GroupFirstN() { bInOrderBonus = false; }

void GroupFirstN::construct(int32_t count) { RPCGroupFirstNConstruct(this, count).invoke(); }

void GroupFirstN::local_constructGroup(int32_t count)
{
    Enemy::local_construct();
    numberN = count;
    createHolding();
}

void GroupFirstN::server_release(double, double)
{
    // With numberN 3 and one member in play, two are released. The second condition ends the loop
    // when nobody waits, as the count would then never reach numberN.
    while (countChildren() < numberN && release()) {
    }
}
