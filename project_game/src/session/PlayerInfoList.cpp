#include "session/PlayerInfoList.h"

#include "core/Logger.h"
#include "base/PlayerInfo.h"

VYR_REGISTER(PlayerInfoList, VyrBase);

void PlayerInfoList::netReplicate(Packet& packet) { carryChildren(packet, true, &PlayerInfo::classRecord); }

void PlayerInfoList::addChild(VyrBase* child)
{
    if (!dynamic_cast<PlayerInfo*>(child)) {
        VYR_LOG(u"Refused a child that is not a player record.");
        return;
    }
    VyrBase::addChild(child);
}
