#pragma once
#include <cstdint>

#include "objects/HoldingGroup.h"

// Keeps `numberN` members in play while members wait, replacing every one that leaves.
class GroupFirstN : public HoldingGroup {
    VYR_CLASS(GroupFirstN)
public:
    GroupFirstN();

    // The group's own call for handing over a member; the body is the same as the base one.
    void addMember(Enemy* member);
    void construct(int32_t count);
    virtual void local_constructGroup(int32_t count);

    int32_t numberN = 0;

protected:
    void server_release(double time, double dt) override;
};
