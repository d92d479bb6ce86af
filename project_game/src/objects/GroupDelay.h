#pragma once
#include <cstdint>

#include "objects/HoldingGroup.h"

// Releases its waiting members in batches: the first after an initial delay, each further one after a
// random pause between two bounds; optionally at once whenever no member is in play.
class GroupDelay : public HoldingGroup {
    VYR_CLASS(GroupDelay)
public:
    // The group's own call for handing over a member; the body is the same as the base one.
    void addMember(Enemy* member);
    void construct(double initialDelay, double delayMin, double delayMax, int32_t batch, bool forceSpawnIfEmpty);
    virtual void local_constructGroup(double initialDelay, double delayMin, double delayMax, int32_t batch,
                                 bool forceSpawnIfEmpty);

    double releaseTimer = 0;
    double separationDelayMin = 0;
    double separationDelayMax = 0;
    int32_t batchCount = 0;
    bool bForceSpawnIfEmpty = false;

protected:
    void server_release(double time, double dt) override;
};
