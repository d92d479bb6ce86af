#pragma once
#include <cstdint>

#include "core/V3.h"
#include "core/VyrBase.h"
#include "effects/BezierPath.h"

class Renderable;

// A shared curve with an offset that moves along it, so that several navigation commands can follow
// one path at different distances from that moving point. Created on the server, filled and set moving
// by replicated calls.
class HelperPath : public VyrBase {
    VYR_CLASS(HelperPath)
public:
    // The point at `offset` + x (a fraction of the path, wrapped or clamped like the offset); the heading,
    // when asked for, has `headingOffset` added.
    V3 evaluate(float x, float* outHeading) const;
    // A fraction wrapped into [0, 1) on a looping helper, else clamped to 0..1.
    float settle(float fraction) const;

    // Replicated calls (wrapper, then the body every peer runs).
    void setMotion(int32_t newMode, float newSpeed, float newHeadingOffset);
    virtual void local_setMotion(int32_t newMode, float newSpeed, float newHeadingOffset);
    void setLooping(bool looping);
    void local_setLooping(bool looping);
    void addPoint(const V3& point, const V3& tangent);
    void local_addPoint(const V3& point, const V3& tangent);
    // Closes the curve and makes the offset loop.
    void closePath();
    void local_closePath();

    void tick(double time, double dt) override;
    // Debug drawing (while the engine's debug drawing is on): the chords and/or the curve with the offset.
    void render() override;
    void netReplicate(Packet& packet) override;
    void netPostReplicate() override;

    // Debug drawing for a command that follows the path: 32 points from the offset on, through the
    // formation when there is one.
    void drawFollowed(Renderable* formation) const;

    BezierPath path;
    int32_t mode = BezierPath::STYLE_CURVE;
    float headingOffset = 0;
    float speed = 0;
    float offset = 0;
    bool bLooping = false;

private:
    void drawChords() const;
};
