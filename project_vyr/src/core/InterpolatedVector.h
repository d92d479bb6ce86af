#pragma once
#include <cstdint>

#include "core/InterpolationCurve.h"
#include "core/V3.h"
#include "core/VyrBase.h"

// A vector moved from a start to a target along one of the curves of InterpolatedValue, each
// component separately. Owners jump by setting value, start and target alike with progress 0.
class InterpolatedVector : public VyrBase {
public:
    InterpolatedVector(InterpolationCurve type, float speed) : speed(speed), type(type) {}

    // Jumps to the point and ends any move.
    void setValue(const V3& point);
    // Starts a move from the current value to the point, taking the seconds along the curve.
    void moveTo(const V3& point, InterpolationCurve curve, double seconds);

    void tick(double time, double dt) override;
    // Two-dimensional: start and target travel without z, which is 0 on both sides afterwards.
    void netReplicate(Packet& packet) override;
    void addPropertiesTo(PropertyContainer& container) override;

    V3 value;
    float speed;
    InterpolationCurve type;
    bool bClamp = true;
    V3 start;
    V3 target;
    float progress = 0;
};
