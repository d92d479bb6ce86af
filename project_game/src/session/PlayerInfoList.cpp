/*
 * Replicates the player records as child nodes and silently ignores a null child or one of another
 * class.
 */
#include "session/PlayerInfoList.h"

#include "base/PlayerInfo.h"

VYR_REGISTER(PlayerInfoList, VyrBase);

void PlayerInfoList::netReplicate(Packet& packet) { carryChildren(packet, true, &PlayerInfo::classRecord); }

void PlayerInfoList::addChild(VyrBase* child)
{
    if (dynamic_cast<PlayerInfo*>(child)) {
        VyrBase::addChild(child);
    }
}
