#pragma once
#include <cstdint>

#include "objects/NavCommand.h"

// A command that runs its progress from 0 to 1, either in 1 / speed seconds (time-based) or at
// `speed` world units per second over the length it covers, and is done at 1. `curveEasing` (an
// interpolation curve) shapes how the motion follows the progress.
class NavGoto : public NavCommand {
    VYR_CLASS(NavGoto)
public:
    void setSpeed(float newSpeed, bool timeBased);
    virtual void local_setSpeed(float newSpeed, bool timeBased);
    void setCurveEasing(InterpolationCurve type);
    void local_setCurveEasing(int32_t type);

    void apply(double time, double dt) override;
    void local_start(const V3& point, float startAngle, Renderable* formation) override;
    void netReplicate(Packet& packet) override;

    // The eased progress, 0..1 for the linear easing.
    float easedProgress() const;

    bool bTimeBased = false;
    float speed = 0;
    float rate = 0;
    float progress = 0;
    InterpolationCurve curveEasing = InterpolationCurve::Linear;

protected:
    // Progress 0 and the rate for a run over `length` world units. A run over no length at all is
    // complete at once.
    void startRun(double length);
};
