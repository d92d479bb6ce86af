/*
 * Moves a group of child enemies, judges the order of their deaths and lets the server delete the
 * group once nothing is left. Adding a member goes through a replicated call whose body makes it a
 * child and links it back to the group. Each reported death is compared with the first child, and
 * the counts gathered this way are read once, just before deletion, to decide on the bonus.
 */
#include "objects/EnemyGroup.h"

#include "core/ChildIterator.h"
#include "net/ServerOnlyScope.h"
#include "objects/GroupCalls.h"
#include "objects/Navigator.h"
#include "objects/SessionPlayers.h"
#include "base/PlayerInfo.h"

VYR_REGISTER(EnemyGroup, Enemy);

EnemyGroup::EnemyGroup()
{
    countsForStatistics = false;
    isPrimary = false;
}

void EnemyGroup::tick(double time, double dt)
{
    // Under ORIENT_HEADING_KEEP_GROUP the navigator moves the group but does not turn it.
    const bool takeAngle = !navigator || navigator->orientation != Navigator::ORIENT_HEADING_KEEP_GROUP;
    moveByNavigator(time, dt, takeAngle, angleOffset);
    Enemy::tick(time, dt);
    ServerOnlyScope scope;
    if (!scope.skip) {
        server_removeWhenEmpty();
    }
}

void EnemyGroup::server_removeWhenEmpty()
{
    if (!bRemoveWhenEmpty || !isEmpty()) {
        return;
    }
    if (bInOrderBonus && bInOrder && inOrderKills > kInOrderThreshold) {
        forEachSessionPlayer([this](PlayerInfo& player) { player.giveBonus(kInOrderBonus, inOrderKills); });
    }
    bPendingDelete = true;
}

bool EnemyGroup::isEmpty() const { return firstChild == nullptr; }

void EnemyGroup::onMemberDeath(Enemy* member)
{
    // The oldest member still in play: members that died earlier in the same frame wait for deletion.
    ChildIterator oldest(this);
    // One death out of turn clears bInOrder for good, since nothing here sets it again.
    if (oldest.current == member) {
        ++inOrderKills;
    } else {
        bInOrder = false;
    }
}

void EnemyGroup::addMember(Enemy* member) { RPCEnemyGroupAddMember(this, member).invoke(); }

void EnemyGroup::local_addMember(Enemy* member) { adopt(*this, *member, intangible); }

void EnemyGroup::adopt(VyrBase& container, Enemy& member, bool memberIntangible)
{
    // The container may be another object than the group, but the member's link names the group
    // either way.
    container.local_addChild(&member);
    member.group.set(this);
    member.setIntangible(memberIntangible);
}

void EnemyGroup::local_setIntangible(bool flag)
{
    Enemy::local_setIntangible(flag);
    for (ChildIterator it(this); !it.bDone; it.next()) {
        // Children that are not game objects are passed over.
        if (auto* member = dynamic_cast<GameObject*>(static_cast<VyrBase*>(it.current))) {
            member->setIntangible(flag);
        }
    }
}
