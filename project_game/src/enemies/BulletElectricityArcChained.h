#pragma once
#include "core/InterpolatedValue.h"
#include "enemies/BulletElectricityArc.h"

// An electric arc whose heading sweeps from a start to an end angle, the shorter way, over its life.
class BulletElectricityArcChained : public BulletElectricityArc {
    VYR_CLASS(BulletElectricityArcChained)
public:
    using BulletElectricityArc::BulletElectricityArc;

    // The heading follows the sweep, then the arc's tick.
    void tick(double time, double dt) override;
    // After the arc's state: the sweep's.
    void netReplicate(Packet& packet) override;

    virtual void local_launchChained(GameObject* anchorObject, const V3& at, float startAngle, float endAngle,
                                     double lifeRate, double lifeFade);
    // Replicated: the anchor, x and y, the start and end headings, the rate and the fade.
    void launchChained(GameObject* anchorObject, const V3& at, float startAngle, float endAngle, double lifeRate,
                       double lifeFade);

    InterpolatedValue sweep{InterpolationCurve::SineInOut, 0, true};
};
