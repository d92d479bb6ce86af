#pragma once
#include <cstdint>

#include "objects/EnemyGroup.h"

class CrabSegment5;

// A crab tentacle: a group whose members are a chain of jointed segments, each placed in the frame of the one
// before. A pose (an angle per segment) travels along the arm from the tip to the root.
class CrabTentacle5 : public EnemyGroup {
    VYR_CLASS(CrabTentacle5)
public:
    void tick(double time, double dt) override;

    // Replicated calls.
    void construct(const V3& at, float angle, int32_t kind);
    // Stands at the point of its parent's frame, turned by the angle, with the metal segments of the kind (1 to 3).
    virtual void local_constructTentacle(const V3& at, float angle, int32_t kind);
    // The root takes a1, the next a2, the next a3 and every further one a4; the tip starts at once at the rate,
    // each segment nearer the root an eighth of the previous one's move later and a quarter faster.
    void setPose(float a1, float a2, float a3, float a4, float rate);
    void local_setPose(float a1, float a2, float a3, float a4, float rate);

protected:
    // Registers and constructs a new segment at the point of the previous segment's frame and appends it.
    void appendSegment(CrabSegment5* segment, const V3& at, float segmentScale, float size, bool isFlipped);
};
