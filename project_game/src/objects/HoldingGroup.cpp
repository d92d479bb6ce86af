/*
 * Keeps a group's members in a separate node until they are released into the group.
 * local_addMember fills the node, server_release decides when a member leaves, and release moves
 * the first one over. The node must exist before members arrive, either made by createHolding or
 * received in netReplicate.
 */
#include "objects/HoldingGroup.h"

#include "core/ChildIterator.h"
#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/Packet.h"
#include "net/ServerOnlyScope.h"
#include "base/FieldReplication.h"
#include "base/ObjectRegistration.h"
#include "base/SessionWorld.h"

void HoldingGroup::createHolding()
{
    holding = new VyrBase;
    registerNewObject(holding);
    own(holding);
}

void HoldingGroup::tick(double time, double dt)
{
    SessionWorld* world = SessionWorld::current();
    if (hasWaitingMembers() && world) {
        world->enemyTicked(true, false);
    }
    {
        ServerOnlyScope scope;
        if (!scope.skip) {
            // Runs before the group's own tick, so a member released here is already a child of
            // the group when that tick starts.
            server_release(time, dt);
        }
    }
    EnemyGroup::tick(time, dt);
}

Enemy* HoldingGroup::release()
{
    Enemy* member = firstWaiting();
    if (!member) {
        return nullptr;
    }
    holding->local_removeChild(member);
    // If the member is still in the node after the removal, it stays intangible and is not added
    // to the group; the caller gets null, as when none waits.
    if (member->getParent() == holding) {
        return nullptr;
    }
    member->setIntangible(false);
    local_addChild(member);
    return member;
}

Enemy* HoldingGroup::firstWaiting() const
{
    return hasWaitingMembers() ? dynamic_cast<Enemy*>(static_cast<VyrBase*>(holding->firstChild)) : nullptr;
}

bool HoldingGroup::isEmpty() const { return EnemyGroup::isEmpty() && !hasWaitingMembers(); }

// The default rule releases nothing; derived groups override it.
void HoldingGroup::server_release(double, double) {}

void HoldingGroup::local_addMember(Enemy* member)
{
    // A group a peer never set up has nowhere to hold members.
    if (!holding) {
        return;
    }
    adopt(*holding, *member, true);
}

void HoldingGroup::local_setIntangible(bool flag)
{
    EnemyGroup::local_setIntangible(flag);
    if (!holding) {
        return;
    }
    for (ChildIterator it(holding); !it.bDone; it.next()) {
        if (auto* member = dynamic_cast<Enemy*>(static_cast<VyrBase*>(it.current))) {
            member->setIntangible(flag);
        }
    }
}

void HoldingGroup::netReplicate(Packet& packet)
{
    EnemyGroup::netReplicate(packet);
    VyrBase* node = holding;
    packet.doPointer2(node, &VyrBase::classRecord);
    if (packet.bWriting) {
        return;
    }
    requirePlainNode(packet, node);
    // The received node replaces the held one only if the packet is still good after the check.
    if (!packet.failed()) {
        holding = node;
        own(node);
    }
}
