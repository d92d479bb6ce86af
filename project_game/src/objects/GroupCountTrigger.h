#pragma once
#include <cstdint>

#include "objects/EnemyGroup.h"

// Kills all its remaining members (with points for nobody) once `triggerCount` members have died.
class GroupCountTrigger : public EnemyGroup {
    VYR_CLASS(GroupCountTrigger)
public:
    GroupCountTrigger();

    void construct(int32_t count);
    virtual void local_constructGroup(int32_t count);

    void tick(double time, double dt) override;
    void onMemberDeath(Enemy* member) override;
    void netReplicate(Packet& packet) override;

    int32_t triggerCount = 0;
    int32_t memberDeaths = 0;
};
