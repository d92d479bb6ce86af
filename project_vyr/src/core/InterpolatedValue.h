#pragma once
#include <cstdint>

#include "core/VyrBase.h"
#include "core/MathConstants.h"

// A float moved from a start to a target along one of 18 curves as its owner ticks it. As an angle
// (radians), targets are wrapped to [0, 2 pi) and reached the short way round.
class InterpolatedValue : public VyrBase {
public:
    static constexpr int32_t kTypeCount = 18;

    InterpolatedValue(int32_t type, float speed, bool bAngle);

    // Starts a move from the current value; a speed of 0 or less keeps the previous speed.
    void setTarget(float target, float speed);
    // Changes the target of a running move without restarting it.
    void retarget(float target);
    // Jumps to the value and ends any move.
    void setValue(float value);

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    void addPropertiesTo(PropertyContainer& container) override;
    // netReplicate followed by the curve type.
    virtual void replicateWithType(Packet& packet);

    // start + (target - start) * f(t) for the curve of the type; t is not clamped. Fatal for an unknown type.
    static float interpolate(int32_t type, float start, float target, float t);
    // The angle wrapped into [0, 2 pi).
    static float wrapAngle(float angle);
    // The angle moved by whole turns until it lies within pi of the reference.
    static float nearestTurn(float angle, float reference);
    // Wraps both angles, then moves `from` by a turn when that makes the way to `to` the shorter one.
    static void wrapForShortestTurn(float& from, float& to);

    float value = 0;
    float speed;
    int32_t type;
    bool bClamp = true;
    bool bAngle;
    float start = 0;
    float target = 0;
    float progress = 0;
};
