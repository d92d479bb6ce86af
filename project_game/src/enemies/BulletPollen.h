#pragma once
#include "base/Bullet.h"

// A grain of pollen: it drifts out along an eased path for a second while it grows, then sinks, swaying; it can
// hit only once it has grown.
class BulletPollen : public Bullet {
    VYR_CLASS(BulletPollen)
public:
    BulletPollen();

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;

    void local_launch(const V3& at, float angle, float distance);
    // Replicated launch; x, y, angle and distance travel as 16-bit floats, z arrives as 0.
    void launch(const V3& at, float angle, float distance);

    V3 pathStart;
    V3 pathEnd;
    double flightTime = 0;
    double wobbleRate = 0;
    double wobblePhase = 0;
    double age = 0;
    float spin = 0;
};
