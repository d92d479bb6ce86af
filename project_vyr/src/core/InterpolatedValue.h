#pragma once
#include <cstdint>

#include "core/InterpolationCurve.h"
#include "core/VyrBase.h"
#include "core/MathConstants.h"

// A float moved from a start to a target along an InterpolationCurve as its owner ticks it. As an angle
// (radians), targets are wrapped to [0, 2 pi) and reached the short way round.
class InterpolatedValue : public VyrBase {
public:
    InterpolatedValue(InterpolationCurve type, float speed, bool bAngle);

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
    // The curve as a packed number in 0..Count - 1: a peer's number outside fails the message.
    static void replicateCurve(Packet& packet, InterpolationCurve& curve);

    // start + (target - start) * f(t) for the curve of the type; t is not clamped. Fatal for an unknown type.
    static float interpolate(InterpolationCurve type, float start, float target, float t);
    // The angle wrapped into [0, 2 pi).
    static float wrapAngle(float angle);
    // The angle moved by whole turns until it lies within pi of the reference.
    static float nearestTurn(float angle, float reference);
    // Wraps both angles, then moves `from` by a turn when that makes the way to `to` the shorter one.
    static void wrapForShortestTurn(float& from, float& to);

    float value = 0;
    float speed;
    InterpolationCurve type;
    bool bClamp = true;
    bool bAngle;
    float start = 0;
    float target = 0;
    float progress = 0;
};
