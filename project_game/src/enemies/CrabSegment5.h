#pragma once
#include "core/InterpolatedValue.h"
#include "objects/Enemy.h"

// One segment of a crab tentacle's jointed chain: it is placed in the frame of the segment before it (or of
// its tentacle), bends towards a target angle that starts after a delay, and hands its own transform on to
// the next segment. Segments have no health: hits on them change nothing.
class CrabSegment5 : public Enemy {
    VYR_CLASS(CrabSegment5)
public:
    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;

    // Replicated calls.
    void construct(const V3& at, float segmentScale, float size, bool isFlipped);
    virtual void local_constructSegment(const V3& at, float segmentScale, float size, bool isFlipped);
    // Bends to the angle (negated on a left tentacle) after the delay, in 1 / rate seconds.
    void setTargetAngle(float angle, float delay, float rate);
    void local_setTargetAngle(float angle, float delay, float rate);

    // The angle as a target: within -π..π, with π stored as -π.
    static float normalisedAngle(float angle);

    bool flipped = false;
    float sizeFactor = 1.0f;
    InterpolatedValue bendAngle{InterpolationCurve::SineInOut, 1.0f, false};
    // Seconds before the pending target starts; negative while nothing is pending.
    double poseDelay = -1.0;
    float targetAngle = 0;
};
