#include "objects/HoldingGroup.h"

#include "core/ChildIterator.h"
#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/Packet.h"
#include "net/ServerOnlyScope.h"
#include "objects/ObjectRegistration.h"
#include "session/GameController.h"

VYR_REGISTER(HoldingGroup, EnemyGroup);

void HoldingGroup::createHolding()
{
    holding = new VyrBase;
    registerNewObject(holding);
    own(holding);
}

void HoldingGroup::tick(double time, double dt)
{
    if (hasWaitingMembers() && GC) {
        ++GC->primaryEnemyCount;
    }
    {
        ServerOnlyScope scope;
        if (!scope.skip) {
            server_release(time, dt);
        }
    }
    EnemyGroup::tick(time, dt);
}

Enemy* HoldingGroup::release()
{
    auto* member = hasWaitingMembers() ? static_cast<Enemy*>(static_cast<VyrBase*>(holding->firstChild)) : nullptr;
    if (!member) {
        return nullptr;
    }
    holding->local_removeChild(member);
    if (member->getParent() == holding) {
        return nullptr;
    }
    member->setIntangible(false);
    local_addChild(member);
    return member;
}

bool HoldingGroup::isEmpty() const { return EnemyGroup::isEmpty() && !hasWaitingMembers(); }

void HoldingGroup::server_release(double, double) {}

void HoldingGroup::local_addMember(Enemy* member)
{
    VYR_CHECK(holding != NULL);
    adopt(*holding, *member, true);
}

void HoldingGroup::local_setIntangible(bool flag)
{
    EnemyGroup::local_setIntangible(flag);
    if (!holding) {
        return;
    }
    for (ChildIterator it(holding); !it.bDone; it.next()) {
        static_cast<Enemy*>(static_cast<VyrBase*>(it.current))->setIntangible(flag);
    }
}

void HoldingGroup::netReplicate(Packet& packet)
{
    EnemyGroup::netReplicate(packet);
    packet.doPointer2(holding, &VyrBase::classRecord);
    if (!packet.bWriting) {
        own(holding);
    }
}
