/*
 * Counts member deaths and, on the server, kills the members still in play once the count reaches
 * the trigger. The check runs at the start of the tick, before the base class moves the group and
 * looks whether it is empty.
 */
#include "objects/GroupCountTrigger.h"

#include "core/ChildIterator.h"
#include "core/Packet.h"
#include "net/ServerOnlyScope.h"
#include "objects/GroupCalls.h"

VYR_REGISTER(GroupCountTrigger, EnemyGroup);

// The base still counts in-order kills, but with this flag off they never pay a bonus.
GroupCountTrigger::GroupCountTrigger() { bInOrderBonus = false; }

void GroupCountTrigger::construct(int32_t count) { RPCGroupCountTriggerConstruct(this, count).invoke(); }

void GroupCountTrigger::local_constructGroup(int32_t count)
{
    Enemy::local_construct();
    triggerCount = count;
}

void GroupCountTrigger::onMemberDeath(Enemy* member)
{
    EnemyGroup::onMemberDeath(member);
    ++memberDeaths;
}

void GroupCountTrigger::tick(double time, double dt)
{
    {
        // The block ends the server scope before the base tick, which has to run on every peer.
        ServerOnlyScope scope;
        // The condition stays true afterwards, so members added later die on the next server tick.
        // A trigger count of 0 fires at once.
        if (!scope.skip && memberDeaths >= triggerCount) {
            for (ChildIterator it(this); !it.bDone; it.next()) {
                static_cast<Enemy*>(static_cast<VyrBase*>(it.current))->onDeath(nullptr);
            }
        }
    }
    EnemyGroup::tick(time, dt);
}

void GroupCountTrigger::netReplicate(Packet& packet)
{
    EnemyGroup::netReplicate(packet);
    packet.doPackedInt(triggerCount);
    packet.doPackedInt(memberDeaths);
}
