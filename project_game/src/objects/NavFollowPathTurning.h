#pragma once
#include "core/InterpolatedValue.h"
#include "objects/NavCommand.h"

class HelperPath;

// Travels along a shared HelperPath from one distance to another (fractions of the path, measured from
// the path's moving offset), eased by an interpolation type, optionally facing backwards; done when the
// distance has arrived.
class NavFollowPathTurning : public NavCommand {
    VYR_CLASS(NavFollowPathTurning)
public:
    // The speed is the fraction of the way per second when time-based, else units of path length per second.
    void setParameters(HelperPath* helper, float start, float stop, InterpolationCurve interpolation, float speed,
                       bool bTimeBased);
    virtual void local_setParameters(HelperPath* helper, float start, float stop, int32_t interpolation, float speed,
                                     bool bTimeBased);
    void setHalfTurn(bool flag);
    void local_setHalfTurn(bool flag);
    void local_start(const V3& point, float startAngle, Renderable* formation) override;
    void apply(double time, double dt) override;
    bool lacksItsPath() const override;
    // Debug drawing: the followed path from its offset on.
    void render() override;
    void netReplicate(Packet& packet) override;

    ObjectRef<HelperPath> pathHelper{this};
    InterpolatedValue offsetAnimator{InterpolationCurve::Linear, 1.0f, false};
    float startOffset = 0;
    float stopOffset = 0;
    bool bHalfTurn = false;
};
