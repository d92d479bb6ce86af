#pragma once
#include "core/InterpolatedValue.h"
#include "enemies/BulletTaper.h"

// A tapered beam whose heading sweeps from a start to an end angle, the shorter way, over its life.
class BulletTaperChained : public BulletTaper {
    VYR_CLASS(BulletTaperChained)
public:
    using BulletTaper::BulletTaper;

    // The heading follows the sweep, then the beam's tick.
    void tick(double time, double dt) override;
    // After the beam's state: the sweep's.
    void netReplicate(Packet& packet) override;

    virtual void local_launchChained(GameObject* anchorObject, const V3& at, float startAngle, float endAngle,
                                     float spread, double lifeRate, double lifeFade);
    // Replicated: the anchor, x and y, the start and end headings, the cone's full opening, the rate and the fade.
    void launchChained(GameObject* anchorObject, const V3& at, float startAngle, float endAngle, float spread,
                       double lifeRate, double lifeFade);

    InterpolatedValue sweep{InterpolationCurve::SineInOut, 0, true};
};
