#pragma once
#include "core/VyrBase.h"

class PlayerInfo;

// The list of the session's player records: a node whose children are PlayerInfo records in order of arrival.
// It admits no other child, from a replication or a peer's call alike, so readers may take every child as a
// record.
class PlayerInfoList : public VyrBase {
    VYR_CLASS(PlayerInfoList)
public:
    void netReplicate(Packet& packet) override;
    void addChild(VyrBase* child) override;
};
